#include "platform/terminalbackend.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <thread>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/exitcleanup.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/system.h"
#include "platform/termdecode.h"
#include "platform/termglyphs.h"
#include "platform/ttysignals.h"

// Last: term.h defines a macro for every capability name.
#include <curses.h>
#include <term.h>
#undef tone
#undef lines
#undef columns

namespace platform {

namespace {

// xterm mouse reporting: clicks (1000), drags (1002), coordinates in the
// SGR form (1006), which has no limit on columns.
const char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
const char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

void appendCap(std::string& s, const char* name) {
  char* cap = tigetstr(const_cast<char*>(name));
  if (cap != nullptr && cap != reinterpret_cast<char*>(-1)) s += cap;
}

class TerminalBackend : public Backend {
 public:
  void start() override;
  void stop() override;
  void flush() override;
  void pump(int waitMs) override;
  void tone(unsigned hz) override {
    if (started_ && hz != 0) beep();
  }
  void silence() override {}
  void delay(unsigned ms) override {
    flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

 private:
  [[noreturn]] void cannotStart(const char* why);
  // The steps of start, in order; those that can fail return the reason.
  std::string chooseTerminalType(std::string& type);
  void useLocaleAndSize();
  std::string openCurses(const std::string& type);
  void unwindStart();
  void chooseColours();
  void readCapabilities();
  void armSignals();
  void showFirstScreen();
  void drawCell(int row, int col);
  void colourCell(uint8_t attr, attr_t& a, short& pair, bool& blank);
  void monoCell(uint8_t attr, bool adapterMono, attr_t& a, bool& blank, bool& shade);
  short pairFor(int fg, int bg);
  void showCursor();
  void handleResize();
  void placeScreen();
  void drawTooSmall();
  void deliver(const TermEvent& ev);
  void releaseHeldKeys();

  bool started_ = false;
  SCREEN* screen_ = nullptr;
  struct termios savedTty_ {};
  bool colours16_ = false;
  bool colours_ = false;
  bool utf8_ = true;  // the locale encodes UTF-8
  ColourDepth depth_ = ColourDepth::None;
  bool dim_ = false;     // the terminal can dim (a shadow without colours)
  std::string lineSet_;  // the letters of its line-drawing set (acsc)
  bool pairReady_[256] = {};
  int shownCursor_ = -1;                  // curs_set value last sent
  int shownCursorStyle_ = -1;             // DECSCUSR style last sent
  const char* cursorStyleCap_ = nullptr;  // Ss: set the cursor style
  uint32_t shownCursorKey_ = 0xFFFFFFFF;  // cursor position and shape last shown
  std::string pendingOutput_;             // sent right after curses' own output
  // Where the PC screen sits on the terminal: centred on a larger one. A
  // smaller terminal shows a notice instead, and keys typed meanwhile wait.
  int top_ = 0, left_ = 0;
  bool tooSmall_ = false;
  std::deque<TermEvent> heldKeys_;
  TermDecoder decoder_;
};

namespace {
// Text from the environment or the command line as a message may show it:
// printable ASCII kept, every other byte a '?', so that no control sequence
// reaches the terminal; at most 256 bytes of it.
std::string shown(std::string_view text) {
  constexpr size_t kShownMax = 256;
  std::string out;
  for (unsigned char c : text.substr(0, kShownMax))
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  if (text.size() > kShownMax) out += "...";
  return out;
}
}  // namespace

void TerminalBackend::cannotStart(const char* why) {
  std::fprintf(stderr, "%s: %s\n", shown(programName()).c_str(), why);
  std::exit(1);
}

// Start-up runs as named steps. A step that fails gives the reason; the
// steps already taken are undone in one place (unwindStart) before the
// program ends with the reason on standard error.

std::string TerminalBackend::chooseTerminalType(std::string& type) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    return "no terminal to run in (standard input and output must be a terminal)";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "the terminal type is not set (TERM)";
  int err = 0;
  if (setupterm(term, STDOUT_FILENO, &err) != OK)
    return "unknown terminal type '" + shown(term) + "'";
  // A full screen needs a cursor that can be placed anywhere.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  const bool placeable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  const int described = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  if (!placeable) return "the terminal type '" + shown(term) + "' cannot place the cursor";
  // COLORTERM says there are more colours than the type describes: its
  // family's 256-colour description, where there is one, draws them.
  type = term;
  if (described >= 8 && described < 256 && colortermSaysDirect(std::getenv("COLORTERM"))) {
    const std::string wider = widerTerminalType(term);
    if (setupterm(wider.c_str(), STDOUT_FILENO, &err) == OK) {
      if (tigetnum(const_cast<char*>("colors")) >= 256) type = wider;
      del_curterm(cur_term);
    }
  }
  return "";
}

void TerminalBackend::useLocaleAndSize() {
  // The user's locale decides how characters are encoded, and whether the
  // frames are Unicode or the terminal's line-drawing set.
  std::setlocale(LC_CTYPE, "");
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // The size is what the terminal reports; LINES and COLUMNS count only
  // when it reports none.
  struct winsize ws {};
  const bool sized = ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0;
  use_tioctl(sized ? TRUE : FALSE);
  use_env(sized ? FALSE : TRUE);
}

std::string TerminalBackend::openCurses(const std::string& type) {
  tcgetattr(STDIN_FILENO, &savedTty_);
  // The signals' actions as the program got them, before curses adds its own.
  ttysignals::prepare();
  std::fflush(stdout);
  screen_ = newterm(type.c_str(), stdout, stdin);
  if (screen_ == nullptr) return "cannot start the terminal";
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  return "";
}

void TerminalBackend::unwindStart() {
  if (screen_ == nullptr) return;  // nothing of the terminal was changed yet
  endwin();
  delscreen(screen_);
  screen_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTty_);
}

void TerminalBackend::chooseColours() {
  colours_ = has_colors();
  depth_ = ColourDepth::None;
  if (colours_ && colourWanted()) {
    start_color();
    depth_ = colourDepthFor(COLORS, COLOR_PAIRS);
    colours16_ = depth_ >= ColourDepth::Sixteen;
  } else if (colours_) {
    // Colours the user does not want are never started: not one is sent.
    depth_ =
        colourDepthFor(tigetnum(const_cast<char*>("colors")), tigetnum(const_cast<char*>("pairs")));
    colours_ = false;
  }
  setColourDepth(depth_);
  std::memset(pairReady_, 0, sizeof pairReady_);
}

void TerminalBackend::readCapabilities() {
  char* dim = tigetstr(const_cast<char*>("dim"));
  dim_ = dim != nullptr && dim != reinterpret_cast<char*>(-1);
  char* acsc = tigetstr(const_cast<char*>("acsc"));
  lineSet_ = lineDrawingLetters(acsc == reinterpret_cast<char*>(-1) ? nullptr : acsc);
  char* ss = tigetstr(const_cast<char*>("Ss"));
  cursorStyleCap_ = (ss != nullptr && ss != reinterpret_cast<char*>(-1)) ? ss : nullptr;
}

void TerminalBackend::armSignals() {
  // Giving the terminal back from a signal: mouse off, the user's cursor
  // style, normal characters, cursor and attributes, the main screen.
  std::string leave = kMouseOff;
  appendCap(leave, "Se");
  appendCap(leave, "rmacs");
  appendCap(leave, "sgr0");
  appendCap(leave, "cnorm");
  appendCap(leave, "rmcup");
  // Taking it again after a stop; the screen is then drawn anew.
  std::string reenter;
  appendCap(reenter, "smcup");
  reenter += kMouseOn;
  struct termios raw {};
  tcgetattr(STDIN_FILENO, &raw);
  ttysignals::arm(leave, reenter, savedTty_, raw);
}

void TerminalBackend::showFirstScreen() {
  erase();
  refresh();
  std::fputs(kMouseOn, stdout);
  std::fflush(stdout);
  mouseDriver().setInstalled(true);
  heldKeys_.clear();
  placeScreen();
  shownCursor_ = shownCursorStyle_ = -1;
  shownCursorKey_ = 0xFFFFFFFF;
}

void TerminalBackend::start() {
  if (started_) return;
  std::string type;
  std::string failure = chooseTerminalType(type);
  if (failure.empty()) {
    useLocaleAndSize();
    failure = openCurses(type);
  }
  if (!failure.empty()) {
    unwindStart();
    cannotStart(failure.c_str());
  }
  chooseColours();
  readCapabilities();
  armSignals();
  showFirstScreen();
  started_ = true;
  flush();
}

void TerminalBackend::stop() {
  if (!started_) return;
  // The last drawing (the cleared screen, the cursor put back) is shown
  // before curses lets go: a terminal without an alternate screen keeps it.
  flush();
  started_ = false;
  std::fputs(kMouseOff, stdout);
  // The user's cursor: the terminal's own style, visible.
  if (shownCursorStyle_ >= 0) {
    char* se = tigetstr(const_cast<char*>("Se"));
    if (se != nullptr && se != reinterpret_cast<char*>(-1)) std::fputs(se, stdout);
  }
  std::fflush(stdout);
  curs_set(1);
  endwin();
  std::fflush(stdout);
  delscreen(screen_);
  screen_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTty_);
  ttysignals::disarm();
  mouseDriver().setInstalled(false);
}

short TerminalBackend::pairFor(int fg, int bg) {
  short pair;
  if (colours16_) {
    pair = static_cast<short>(1 + bg * 16 + fg);
  } else {
    // 64 pairs: pair 0 is the terminal's fixed white on black.
    const int n = bg * 8 + (fg & 7);
    pair = static_cast<short>(n == 7 ? 0 : (n < 7 ? n + 1 : n));
  }
  if (pair != 0 && pair < 256 && !pairReady_[pair]) {
    // 24-bit values do not fit the short colours of init_pair.
    init_extended_pair(pair, terminalColour(depth_, fg), terminalColour(depth_, bg));
    pairReady_[pair] = true;
  }
  return pair;
}

void TerminalBackend::colourCell(uint8_t attr, attr_t& a, short& pair, bool& blank) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  a = A_NORMAL;
  if (attr & 0x80) a |= A_BLINK;
  if (colours16_) {
    pair = pairFor(fg, bg);
  } else {
    pair = pairFor(fg & 7, bg);
    if (fg & 8) a |= A_BOLD;
  }
  blank = false;
}

void TerminalBackend::monoCell(uint8_t attr, bool adapterMono, attr_t& a, bool& blank,
                               bool& shade) {
  // The monochrome adapter knows normal, bright, reverse, underline, blink
  // and invisible; the colour bits only choose among those. A colour screen
  // on a terminal without colours is shown the same way, except that dark
  // grey on black (a window's shadow) stays readable, dimmed; a terminal
  // that cannot dim shows it as a shade, which differs from both a window
  // (normal) and the background (reverse).
  const int fg = attr & 0x07, bg = (attr >> 4) & 0x07;
  const bool darkGrey = !adapterMono && fg == 0 && bg == 0 && (attr & 0x08);
  a = A_NORMAL;
  blank = false;
  shade = darkGrey && !dim_;
  if (bg == 7 && fg == 0)
    a |= A_REVERSE;
  else if (darkGrey)
    a |= dim_ ? A_DIM : A_NORMAL;
  else if (fg == 0 && bg == 0)
    blank = true;
  else if (fg == 1 && bg == 0)
    a |= A_UNDERLINE;
  if ((attr & 0x08) && !darkGrey) a |= A_BOLD;
  if (attr & 0x80) a |= A_BLINK;
}

void TerminalBackend::drawCell(int row, int col) {
  const int y = row + top_, x = col + left_;
  if (y >= LINES || x >= COLS) return;
  const TextDisplay& d = display();
  const uint8_t ch = d.charAt(row, col), attr = d.attrAt(row, col);
  attr_t a = A_NORMAL;
  short pair = 0;
  bool blank = false, shade = false;
  if (d.mode() == 7 || !colours_)
    monoCell(attr, d.mode() == 7, a, blank, shade);
  else
    colourCell(attr, a, pair, blank);
  // A shadow the terminal cannot dim is shown as a light shade.
  const Glyph glyph = blank ? Glyph{} : glyphFor(shade ? 0xB0 : ch, utf8_, lineSet_);
  wchar_t text[2] = {glyph.ch, L'\0'};
  if (glyph.kind == Glyph::InkBlank) a ^= A_REVERSE;
  if (glyph.kind == Glyph::LineDrawing) {
    // curses' table: the terminal's own character, or an ASCII stand-in.
    const chtype acs = NCURSES_ACS(static_cast<unsigned char>(glyph.ch));
    text[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
    a |= acs & A_ATTRIBUTES;
  }
  cchar_t cell;
  setcchar(&cell, text, a, pair, nullptr);
  mvwadd_wch(stdscr, y, x, &cell);
}

void TerminalBackend::showCursor() {
  const TextDisplay& d = display();
  const int want = d.cursorVisible() && !tooSmall_ ? 1 : 0;
  if (want) wmove(stdscr, d.cursorRow() + top_, d.cursorCol() + left_);
  if (want != shownCursor_) {
    curs_set(want);
    shownCursor_ = want;
  }
  if (want && cursorStyleCap_ != nullptr) {
    // Start line well above the end line: a block; else an underline
    // (blinking, as the PC cursor does).
    const int start = (d.cursorShape() >> 8) & 0x1F, end = d.cursorShape() & 0x1F;
    const int style = end - start >= 3 ? 1 : 3;
    if (style != shownCursorStyle_) {
      // Sent after curses' own output of this flush, not left in a buffer.
      pendingOutput_ += tiparm(cursorStyleCap_, style);
      shownCursorStyle_ = style;
    }
  }
}

// The screen's place on the terminal for its present size.
void TerminalBackend::placeScreen() {
  tooSmall_ = LINES < kScreenRows || COLS < kScreenCols;
  top_ = tooSmall_ ? 0 : (LINES - kScreenRows) / 2;
  left_ = tooSmall_ ? 0 : (COLS - kScreenCols) / 2;
  werase(stdscr);
  clearok(curscr, TRUE);
  display().markAllChanged();
  shownCursor_ = shownCursorStyle_ = -1;
  shownCursorKey_ = 0xFFFFFFFF;
}

void TerminalBackend::drawTooSmall() {
  const std::string lines[] = {
      "The terminal is too small.",
      "Needed: " + std::to_string(kScreenCols) + " x " + std::to_string(kScreenRows),
      "Now:    " + std::to_string(COLS) + " x " + std::to_string(LINES),
      "Please enlarge it.",
  };
  werase(stdscr);
  const int n = static_cast<int>(sizeof lines / sizeof lines[0]);
  const int first = LINES > n ? (LINES - n) / 2 : 0;
  for (int i = 0; i < n && first + i < LINES; ++i) {
    const int len = static_cast<int>(lines[i].size());
    const int col = COLS > len ? (COLS - len) / 2 : 0;
    mvwaddnstr(stdscr, first + i, col, lines[i].c_str(), COLS - col);
  }
}

void TerminalBackend::handleResize() {
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  placeScreen();
}

void TerminalBackend::flush() {
  if (!started_) return;
  const bool resized = ttysignals::takeResized();
  const bool continued = ttysignals::takeContinued();
  // A stop gave the terminal back with the cursor shown: curses is to know,
  // so that hiding it again reaches the terminal.
  if (continued) curs_set(1);
  if (continued || resized) handleResize();  // the size may have changed too
  if (tooSmall_) {
    // The notice is drawn once per size; the display's changes wait.
    if (shownCursorKey_ == 0xFFFFFFFF) {
      drawTooSmall();
      shownCursorKey_ = 0;
      showCursor();
      wrefresh(stdscr);
    }
    return;
  }
  releaseHeldKeys();
  bool drawn = false;
  display().takeChanges([&](int row, int col) {
    drawCell(row, col);
    drawn = true;
  });
  // An idle poll loop flushes often: talk to the terminal only for a change.
  const TextDisplay& d = display();
  const uint32_t cursor =
      static_cast<uint32_t>(d.cursorRow() << 24 | d.cursorCol() << 16 | d.cursorShape());
  if (!drawn && cursor == shownCursorKey_) return;
  shownCursorKey_ = cursor;
  showCursor();
  wrefresh(stdscr);
  if (!pendingOutput_.empty()) {
    std::fputs(pendingOutput_.c_str(), stdout);
    std::fflush(stdout);
    pendingOutput_.clear();
  }
}

// Keys typed while the notice was shown, in their order, once the screen
// is back.
void TerminalBackend::releaseHeldKeys() {
  for (const TermEvent& ev : heldKeys_) keyboard::push(ev.ch, ev.scan);
  heldKeys_.clear();
}

void TerminalBackend::deliver(const TermEvent& ev) {
  if (ev.kind == TermEvent::Key) {
    // Ctrl+Z stops the program as in any full-screen program.
    if (ev.ch == 0x1A && ttysignals::canSuspend()) {
      ttysignals::suspend();
      return;
    }
    // Ctrl+C ends the program at once, also while the notice is shown;
    // other keys wait for the screen to be back.
    if (tooSmall_ && ev.ch != 0x03)
      heldKeys_.push_back(ev);
    else
      keyboard::push(ev.ch, ev.scan);
    return;
  }
  // A pointer on the notice points at nothing.
  if (tooSmall_) return;
  TermEvent onScreen = ev;
  onScreen.col = static_cast<int16_t>(ev.col - left_);
  onScreen.row = static_cast<int16_t>(ev.row - top_);
  mouseDriver().report(onScreen);
}

void TerminalBackend::pump(int waitMs) {
  if (!started_) return;
  uint64_t now = monotonicMs();
  const int held = decoder_.pendingTimeoutMs(now);
  int timeout = waitMs;
  if (held >= 0 && held < timeout) timeout = held;
  struct pollfd pfd {
    STDIN_FILENO, POLLIN, 0
  };
  const int ready = poll(&pfd, 1, timeout < 0 ? 0 : timeout);
  now = monotonicMs();
  if (ready > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR))) {
    unsigned char buf[256];
    const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
      decoder_.feed(buf, static_cast<size_t>(n), now);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone away: nobody is left to answer.
      exitProgram(1);
    }
  }
  decoder_.tick(now);
  TermEvent ev;
  while (decoder_.next(ev)) deliver(ev);
  if (ttysignals::resizePending()) flush();
}

}  // namespace

Backend& terminalBackend() {
  static TerminalBackend b;
  return b;
}

void useTerminalBackend() { useBackend(terminalBackend()); }

}  // namespace platform
