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
#include <string>
#include <thread>

#include "platform/bios.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/exitcleanup.h"
#include "platform/mouse.h"
#include "platform/palette.h"
#include "platform/system.h"
#include "platform/termdecode.h"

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

// The signals whose default action ends the program (the profiling timers
// are left to a profiler): the terminal is given back before they take effect.
const int kEndSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT,
                           SIGFPE,  SIGBUS,  SIGILL,  SIGTRAP, SIGSYS,  SIGPIPE,
                           SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ};
constexpr size_t kEndSignalCount = sizeof kEndSignals / sizeof kEndSignals[0];

// What a signal handler needs to give the terminal back: prepared at start,
// used with async-signal-safe calls only.
struct EmergencyRestore {
  volatile sig_atomic_t armed = 0;
  struct termios tty {};
  char sequence[512] = {};
  size_t length = 0;
  // The actions the signals had before; a signal the program was started
  // ignoring (nohup) is left alone.
  struct sigaction previous[kEndSignalCount] {};
  bool caught[kEndSignalCount] = {};
  // A stop (SIGTSTP): curses' own handler leaves the screen, stops and draws
  // again on continuing; around it ours turns the mouse reports and the
  // cursor style off and on.
  struct sigaction cursesStop {};
  bool stopCaught = false;
  char pause[64] = {};
  size_t pauseLength = 0;
};
EmergencyRestore emergency;

volatile sig_atomic_t resized = 0;
volatile sig_atomic_t continued = 0;

void restoreFromSignal() {
  if (!emergency.armed) return;
  emergency.armed = 0;
  ssize_t ignored = write(STDOUT_FILENO, emergency.sequence, emergency.length);
  (void)ignored;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &emergency.tty);
}

void onEndSignal(int sig) {
  removeExitFile();
  restoreFromSignal();
  // Then the signal does what it would have done without us.
  for (size_t i = 0; i < kEndSignalCount; ++i)
    if (kEndSignals[i] == sig) sigaction(sig, &emergency.previous[i], nullptr);
  raise(sig);
}

void onStop(int sig) {
  ssize_t ignored = 0;
  if (emergency.armed) ignored = write(STDOUT_FILENO, emergency.pause, emergency.pauseLength);
  emergency.cursesStop.sa_handler(sig);
  if (emergency.armed) ignored = write(STDOUT_FILENO, kMouseOn, sizeof kMouseOn - 1);
  (void)ignored;
  continued = 1;
}

void onResize(int) { resized = 1; }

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
  void drawCell(int row, int col);
  void colourCell(uint8_t attr, attr_t& a, short& pair, bool& blank);
  void monoCell(uint8_t attr, bool adapterMono, attr_t& a, bool& blank, bool& shade);
  short pairFor(int fg, int bg);
  void showCursor();
  void handleResize();

  bool started_ = false;
  SCREEN* screen_ = nullptr;
  struct termios savedTty_ {};
  bool colours16_ = false;
  bool colours_ = false;
  ColourDepth depth_ = ColourDepth::None;
  bool dim_ = false;  // the terminal can dim (a shadow without colours)
  bool pairReady_[256] = {};
  int shownCursor_ = -1;       // curs_set value last sent
  int shownCursorStyle_ = -1;  // DECSCUSR style last sent
  const char* cursorStyleCap_ = nullptr;  // Ss: set the cursor style
  uint32_t shownCursorKey_ = 0xFFFFFFFF;  // cursor position and shape last shown
  TermDecoder decoder_;
  struct sigaction oldResize_ {};
};

void TerminalBackend::cannotStart(const char* why) {
  std::fprintf(stderr, "%s: %s\n", programName().c_str(), why);
  std::exit(1);
}

void TerminalBackend::start() {
  if (started_) return;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    cannotStart("no terminal to run in (standard input and output must be a terminal)");
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') cannotStart("the terminal type is not set (TERM)");
  int err = 0;
  if (setupterm(term, STDOUT_FILENO, &err) != OK)
    cannotStart((std::string("unknown terminal type '") + term + "'").c_str());
  // A full screen needs a cursor that can be placed anywhere.
  const char* cup = tigetstr(const_cast<char*>("cup"));
  if (cup == nullptr || cup == reinterpret_cast<char*>(-1))
    cannotStart((std::string("the terminal type '") + term + "' cannot place the cursor").c_str());
  const int described = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  // COLORTERM says there are more colours than the type describes: its
  // family's 256-colour description, where there is one, draws them.
  std::string type = term;
  if (described >= 8 && described < 256 && colortermSaysDirect(std::getenv("COLORTERM"))) {
    const std::string wider = widerTerminalType(term);
    if (setupterm(wider.c_str(), STDOUT_FILENO, &err) == OK) {
      if (tigetnum(const_cast<char*>("colors")) >= 256) type = wider;
      del_curterm(cur_term);
    }
  }

  // The glyphs are Unicode; the user's locale decides how they are encoded.
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");

  tcgetattr(STDIN_FILENO, &savedTty_);
  // The signals' actions as the program got them, before curses adds its own.
  for (size_t i = 0; i < kEndSignalCount; ++i) {
    struct sigaction& old = emergency.previous[i];
    sigaction(kEndSignals[i], nullptr, &old);
    emergency.caught[i] = (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_IGN;
  }
  std::fflush(stdout);
  screen_ = newterm(type.c_str(), stdout, stdin);
  if (screen_ == nullptr) cannotStart("cannot start the terminal");
  set_term(screen_);
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  colours_ = has_colors();
  depth_ = ColourDepth::None;
  if (colours_ && colourWanted()) {
    start_color();
    depth_ = colourDepthFor(COLORS, COLOR_PAIRS);
    colours16_ = depth_ >= ColourDepth::Sixteen;
  } else if (colours_) {
    // Colours the user does not want are never started: not one is sent.
    depth_ = colourDepthFor(tigetnum(const_cast<char*>("colors")),
                            tigetnum(const_cast<char*>("pairs")));
    colours_ = false;
  }
  setColourDepth(depth_);
  char* dim = tigetstr(const_cast<char*>("dim"));
  dim_ = dim != nullptr && dim != reinterpret_cast<char*>(-1);
  std::memset(pairReady_, 0, sizeof pairReady_);
  char* ss = tigetstr(const_cast<char*>("Ss"));
  cursorStyleCap_ = (ss != nullptr && ss != reinterpret_cast<char*>(-1)) ? ss : nullptr;

  // The restore sequence for a signal: mouse off, cursor style back, normal
  // cursor and attributes, leave the alternate screen.
  std::string seq = kMouseOff;
  appendCap(seq, "Se");
  appendCap(seq, "sgr0");
  appendCap(seq, "cnorm");
  appendCap(seq, "rmcup");
  seq.resize(std::min(seq.size(), sizeof emergency.sequence));
  std::memcpy(emergency.sequence, seq.data(), seq.size());
  emergency.length = seq.size();
  emergency.tty = savedTty_;
  std::string pause = kMouseOff;
  appendCap(pause, "Se");
  pause.resize(std::min(pause.size(), sizeof emergency.pause));
  std::memcpy(emergency.pause, pause.data(), pause.size());
  emergency.pauseLength = pause.size();
  emergency.armed = 1;

  struct sigaction sa {};
  sa.sa_handler = onEndSignal;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < kEndSignalCount; ++i)
    if (emergency.caught[i]) sigaction(kEndSignals[i], &sa, nullptr);
  struct sigaction rs {};
  rs.sa_handler = onResize;
  sigemptyset(&rs.sa_mask);
  sigaction(SIGWINCH, &rs, &oldResize_);
  sigaction(SIGTSTP, nullptr, &emergency.cursesStop);
  emergency.stopCaught = (emergency.cursesStop.sa_flags & SA_SIGINFO) == 0 &&
                         emergency.cursesStop.sa_handler != SIG_DFL &&
                         emergency.cursesStop.sa_handler != SIG_IGN;
  if (emergency.stopCaught) {
    struct sigaction st {};
    st.sa_handler = onStop;
    sigemptyset(&st.sa_mask);
    sigaction(SIGTSTP, &st, nullptr);
  }

  erase();
  refresh();
  std::fputs(kMouseOn, stdout);
  std::fflush(stdout);
  mouseDriver().setInstalled(true);
  display().markAllChanged();
  shownCursor_ = shownCursorStyle_ = -1;
  shownCursorKey_ = 0xFFFFFFFF;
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
  std::fflush(stdout);
  if (shownCursorStyle_ >= 0) {
    char* se = tigetstr(const_cast<char*>("Se"));
    if (se != nullptr && se != reinterpret_cast<char*>(-1)) putp(se);
  }
  curs_set(1);
  endwin();
  std::fflush(stdout);
  delscreen(screen_);
  screen_ = nullptr;
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTty_);
  emergency.armed = 0;
  for (size_t i = 0; i < kEndSignalCount; ++i)
    if (emergency.caught[i]) sigaction(kEndSignals[i], &emergency.previous[i], nullptr);
  sigaction(SIGWINCH, &oldResize_, nullptr);
  if (emergency.stopCaught) sigaction(SIGTSTP, &emergency.cursesStop, nullptr);
  emergency.stopCaught = false;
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
  if (row >= LINES || col >= COLS) return;
  const TextDisplay& d = display();
  const uint8_t ch = d.charAt(row, col), attr = d.attrAt(row, col);
  attr_t a = A_NORMAL;
  short pair = 0;
  bool blank = false, shade = false;
  if (d.mode() == 7 || !colours_)
    monoCell(attr, d.mode() == 7, a, blank, shade);
  else
    colourCell(attr, a, pair, blank);
  const wchar_t glyph = shade ? L'\u2591' : static_cast<wchar_t>(cp437ToUnicode(ch));
  wchar_t text[2] = {blank ? L' ' : glyph, L'\0'};
  cchar_t cell;
  setcchar(&cell, text, a, pair, nullptr);
  mvwadd_wch(stdscr, row, col, &cell);
}

void TerminalBackend::showCursor() {
  const TextDisplay& d = display();
  const bool onTerminal = d.cursorRow() < LINES && d.cursorCol() < COLS;
  const int want = d.cursorVisible() && onTerminal ? 1 : 0;
  if (want) wmove(stdscr, d.cursorRow(), d.cursorCol());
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
      putp(tparm(const_cast<char*>(cursorStyleCap_), style));
      shownCursorStyle_ = style;
    }
  }
}

void TerminalBackend::handleResize() {
  resized = 0;
  struct winsize ws {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  wclear(stdscr);
  display().markAllChanged();
}

void TerminalBackend::flush() {
  if (!started_) return;
  if (resized) handleResize();
  if (continued) {  // back from a stop: the cursor style is to be sent again
    continued = 0;
    shownCursorStyle_ = -1;
    shownCursorKey_ = 0xFFFFFFFF;
  }
  bool drawn = false;
  display().takeChanges([&](int row, int col) {
    drawCell(row, col);
    drawn = true;
  });
  // An idle poll loop flushes often: talk to the terminal only for a change.
  const TextDisplay& d = display();
  const uint32_t cursor = static_cast<uint32_t>(d.cursorRow() << 24 | d.cursorCol() << 16 |
                                                d.cursorShape());
  if (!drawn && cursor == shownCursorKey_) return;
  shownCursorKey_ = cursor;
  showCursor();
  wrefresh(stdscr);
}

void TerminalBackend::pump(int waitMs) {
  if (!started_) return;
  uint64_t now = monotonicMs();
  const int held = decoder_.pendingTimeoutMs(now);
  int timeout = waitMs;
  if (held >= 0 && held < timeout) timeout = held;
  struct pollfd pfd {STDIN_FILENO, POLLIN, 0};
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
  while (decoder_.next(ev)) {
    if (ev.kind == TermEvent::Key)
      keyboard::push(ev.ch, ev.scan);
    else
      mouseDriver().report(ev);
  }
  if (resized) flush();
}

}  // namespace

Backend& terminalBackend() {
  static TerminalBackend b;
  return b;
}

void useTerminalBackend() { useBackend(terminalBackend()); }

}  // namespace platform
