// Terminal bytes to PC keys and mouse reports.
//
// What is understood (ESC = 0x1B; m = xterm modifier parameter, 1 + Shift 1 +
// Alt 2 + Ctrl 4 + Meta 8; Meta counts as Alt):
//
//   bytes                          key
//   CR, LF                         Enter (13, 1Ch)
//   TAB                            Tab (9, 0Fh)
//   BS, DEL                        Backspace (8, 0Eh)
//   NUL                            Ctrl+@ (0, 03h)
//   other C0 controls              Ctrl+letter (1 to 31 with the letter's scan)
//   ' ' to '~'                     the character with its key's scan code
//   UTF-8                          its code page 437 character (scan 0); code
//                                  points that page lacks are dropped; bytes
//                                  that are no valid UTF-8 pass as they come
//   ESC, then 50 ms of nothing     Esc (27, 01h)
//   ESC ESC                        Esc, then the second ESC starts anew
//   ESC letter/digit/punctuation   Alt+key (Alt+A 0,1Eh; Alt+1 0,78h; ...)
//   ESC BS / DEL, ESC CR, ESC TAB  Alt+Backspace, Alt+Enter, Alt+Tab
//   ESC + other control byte       dropped (no BIOS code)
//   ESC + non-ASCII character      the character alone
//   ESC [ A B C D   ESC O A B C D  Up Down Right Left
//   ESC [ H F       ESC O H F      Home End
//   ESC [ 1;m A ... (also ESC [ m A, ESC O m A)   the same with modifiers
//   ESC O P Q R S   ESC [ 1;m P..S F1-F4 (plain or modified)
//   ESC [ [ A .. E                 F1-F5 (Linux console)
//   ESC [ n ~   ESC [ n;m ~        1/7 Home, 2 Ins, 3 Del, 4/8 End, 5 PgUp,
//                                  6 PgDn, 11-15 F1-F5, 17-21 F6-F10,
//                                  23 F11, 24 F12
//   ESC [ n ^   ESC [ n $   ESC [ n @   the same with Ctrl, Shift, Ctrl+Shift
//   ESC [ a b c d                  Shift+Up/Down/Right/Left (= plain arrows)
//   ESC O a b c d                  Ctrl+Up/Down/Right/Left
//   ESC [ Z                        Shift+Tab (0, 0Fh)
//   ESC O M, ESC O j..y, ESC O X   the keypad's Enter, * + , - . / 0-9, =
//   ESC [ < b;x;y M / m            SGR mouse press or motion / release
//   ESC [ b;x;y M                  the same, b + 32, in decimal (urxvt)
//   ESC [ M cb cx cy               X10 mouse report (values + 32)
//
// Everything else that starts with ESC [ or ESC O is read to its final byte
// and dropped, so no stray characters leak. A control byte or a byte of 128
// or more inside a sequence ends it (dropped) and is then read as itself.
// When a sequence stops half way for kEscTimeoutMs, what was read is dropped,
// except ESC alone (Esc), ESC [ (Alt+[), ESC O (Alt+O) and an unfinished UTF-8
// character (its bytes as they came).
//
// Mouse: buttons are reported 0 left, 1 middle, 2 right by the terminal; bit
// 32 means motion, bit 64 the wheel (64 up, 65 down; sideways 66 and 67 are
// dropped, as is the wheel's release in the SGR form), bit 128 an extra
// button (dropped); positions are 1-based on the wire and 0-based in a
// TermEvent.
// The X10 form's release does not say which button went up, so every button
// seen pressed is reported released.

#include "platform/termdecode.h"

#include <algorithm>
#include <deque>

#include "platform/keytables.h"

namespace platform {

namespace {

using keys::ExtKey;
using keys::Mod;

constexpr unsigned char kEsc = 0x1B;
constexpr int kMaxParams = 8;
constexpr int kMaxParamValue = 9999;

// An xterm modifier parameter as the BIOS form it selects.
Mod modFromParam(int param) {
  if (param < 2) return Mod::None;
  int bits = param - 1;
  if (bits & 4) return Mod::Ctrl;
  if (bits & (2 | 8)) return Mod::Alt;
  if (bits & 1) return Mod::Shift;
  return Mod::None;
}

// ESC [ n ~ key numbers (VT220 and Linux console; 7 and 8 are rxvt's).
bool tildeKey(int n, ExtKey& key) {
  switch (n) {
    case 1:
    case 7: key = ExtKey::Home; return true;
    case 2: key = ExtKey::Ins; return true;
    case 3: key = ExtKey::Del; return true;
    case 4:
    case 8: key = ExtKey::End; return true;
    case 5: key = ExtKey::PgUp; return true;
    case 6: key = ExtKey::PgDn; return true;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: key = static_cast<ExtKey>(static_cast<int>(ExtKey::F1) + n - 11); return true;
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: key = static_cast<ExtKey>(static_cast<int>(ExtKey::F6) + n - 17); return true;
    case 23: key = ExtKey::F11; return true;
    case 24: key = ExtKey::F12; return true;
    default: return false;
  }
}

// Final letters shared by CSI and SS3: cursor keys, Home, End, F1-F4.
bool letterKey(unsigned char final, ExtKey& key) {
  switch (final) {
    case 'A': key = ExtKey::Up; return true;
    case 'B': key = ExtKey::Down; return true;
    case 'C': key = ExtKey::Right; return true;
    case 'D': key = ExtKey::Left; return true;
    case 'H': key = ExtKey::Home; return true;
    case 'F': key = ExtKey::End; return true;
    case 'P': key = ExtKey::F1; return true;
    case 'Q': key = ExtKey::F2; return true;
    case 'R': key = ExtKey::F3; return true;
    case 'S': key = ExtKey::F4; return true;
    default: return false;
  }
}

// rxvt's lower-case arrow finals: a b c d = Up Down Right Left.
bool rxvtArrow(unsigned char final, ExtKey& key) {
  if (final < 'a' || final > 'd') return false;
  return letterKey(static_cast<unsigned char>(final - 'a' + 'A'), key);
}

}  // namespace

struct TermDecoder::State {
  enum class Mode { Ground, Esc, Csi, LinuxFn, X10, Ss3, Utf8 };

  Mode mode = Mode::Ground;
  uint64_t lastByteMs = 0;
  std::deque<TermEvent> out;

  // Parameters of the CSI or SS3 sequence being read.
  char prefix = 0;  // a private marker: '<', '=', '>' or '?'
  int params[kMaxParams] = {};
  int paramCount = 0;
  bool anyParamByte = false;
  bool intermediate = false;
  bool malformed = false;

  unsigned char x10[3] = {};
  int x10Have = 0;
  uint8_t heldButtons = 0;  // bits 1 << button, for the X10 release

  unsigned char utf[4] = {};
  int utfHave = 0, utfNeed = 0;

  // Decoded events, in the BIOS's terms.
  void key(uint8_t ch, uint8_t scan) {
    TermEvent ev;
    ev.kind = TermEvent::Key;
    ev.ch = ch;
    ev.scan = scan;
    out.push_back(ev);
  }
  void ext(ExtKey k, Mod mod) { key(0, keys::extScan(k, mod)); }

  void asciiKey(unsigned char b) {
    switch (b) {
      case '\r':
      case '\n': key('\r', keys::kScanEnter); return;
      case '\t': key('\t', keys::kScanTab); return;
      case 0x08:
      case 0x7F: key(0x08, keys::kScanBackspace); return;
      case 0x00: key(0, keys::kScanCtrl2); return;
      case 0x1C: key(b, 0x2B); return;  // Ctrl+Backslash
      case 0x1D: key(b, 0x1B); return;  // Ctrl+]
      case 0x1E: key(b, 0x07); return;  // Ctrl+^
      case 0x1F: key(b, 0x0C); return;  // Ctrl+_
      default: break;
    }
    if (b < 0x20) {
      key(b, keys::asciiScan(static_cast<unsigned char>('a' + b - 1)));
    } else {
      key(b, keys::asciiScan(b));
    }
  }

  void altKey(unsigned char b) {
    switch (b) {
      case 0x08:
      case 0x7F: key(0, keys::kScanBackspace); return;
      case '\r': key(0, keys::kScanEnter); return;
      case '\t': key(0, keys::kScanAltTab); return;
      case ' ': key(' ', keys::kScanSpace); return;  // as the BIOS gives it
      default: break;
    }
    if (uint8_t scan = keys::altScan(b)) key(0, scan);
  }

  void mouse(int code, int x, int y, bool sgr, bool sgrRelease) {
    if (code < 0 || (code & 128)) return;            // extra buttons
    static constexpr int8_t kButton[3] = {0, 2, 1};  // left, middle, right
    TermEvent ev;
    ev.kind = TermEvent::Mouse;
    ev.col = static_cast<int16_t>(std::clamp(x - 1, 0, 0x7FFF));
    ev.row = static_cast<int16_t>(std::clamp(y - 1, 0, 0x7FFF));
    int low = code & 3;
    if (code & 64) {
      // A wheel notch is a press alone; motion with it is no notch.
      if ((code & 32) || sgrRelease || low > 1) return;
      ev.wheel = low == 0 ? -1 : 1;
      out.push_back(ev);
      return;
    }
    if (code & 32) {
      ev.motion = true;
      if (low == 3) {
        heldButtons = 0;
      } else {
        ev.button = kButton[low];
        heldButtons |= static_cast<uint8_t>(1 << ev.button);
      }
      out.push_back(ev);
      return;
    }
    if (low == 3) {
      if (sgr) return;  // SGR always names its button
      for (int8_t b = 0; b < 3; ++b) {
        if (heldButtons & (1 << b)) {
          ev.button = b;
          ev.released = true;
          out.push_back(ev);
        }
      }
      heldButtons = 0;
      return;
    }
    ev.button = kButton[low];
    if (sgrRelease) {
      ev.released = true;
      heldButtons &= static_cast<uint8_t>(~(1 << ev.button));
    } else {
      ev.pressed = true;
      heldButtons |= static_cast<uint8_t>(1 << ev.button);
    }
    out.push_back(ev);
  }

  // CSI and SS3 sequences, once their final byte is in.
  int param(int i, int fallback) const {
    return i < paramCount && params[i] > 0 ? params[i] : fallback;
  }

  // The modifier of ESC [ 1;m X, also written ESC [ m X by older terminals.
  Mod letterMod() const {
    if (paramCount >= 2) return modFromParam(params[1]);
    return modFromParam(param(0, 1));
  }

  void csiDone(unsigned char final) {
    if (malformed) return;
    if (prefix == '<') {
      if (intermediate || paramCount != 3) return;
      if (final == 'M' || final == 'm') mouse(params[0], params[1], params[2], true, final == 'm');
      return;
    }
    if (prefix || intermediate) return;
    ExtKey k;
    if (final == 'M' && paramCount == 3) {
      mouse(params[0] - 32, params[1], params[2], false, false);
    } else if (final == 'Z') {
      key(0, keys::kScanTab);
    } else if (letterKey(final, k)) {
      ext(k, letterMod());
    } else if (rxvtArrow(final, k)) {
      ext(k, Mod::None);
    } else if (final == '~' && tildeKey(param(0, 0), k)) {
      ext(k, modFromParam(param(1, 1)));
    } else if ((final == '^' || final == '@') && tildeKey(param(0, 0), k)) {
      ext(k, Mod::Ctrl);
    } else if (final == '$' && tildeKey(param(0, 0), k)) {
      ext(k, Mod::Shift);
    }
  }

  void ss3Done(unsigned char final) {
    if (malformed) return;
    ExtKey k;
    if (letterKey(final, k)) {
      ext(k, paramCount ? modFromParam(params[paramCount - 1]) : Mod::None);
    } else if (rxvtArrow(final, k)) {
      ext(k, Mod::Ctrl);
    } else if (final == 'M') {
      asciiKey('\r');
    } else if (final == 'X') {
      asciiKey('=');
    } else if (final >= 'j' && final <= 'y') {
      asciiKey(static_cast<unsigned char>(final - 'j' + '*'));  // * + , - . / 0-9
    }
  }

  void startParams() {
    prefix = 0;
    paramCount = 0;
    anyParamByte = false;
    intermediate = false;
    malformed = false;
    std::fill(std::begin(params), std::end(params), 0);
  }

  bool nothingRead() const { return !anyParamByte && !prefix && !intermediate && !malformed; }

  // Digits and separators of CSI and SS3; false for any other byte.
  bool paramByte(unsigned char b) {
    if (b >= '0' && b <= '9') {
      if (paramCount == 0) paramCount = 1;
      if (paramCount <= kMaxParams) {
        int& p = params[paramCount - 1];
        p = std::min(p * 10 + (b - '0'), kMaxParamValue);
      }
    } else if (b == ';' || b == ':') {
      if (paramCount == 0) paramCount = 1;
      ++paramCount;
    } else {
      return false;
    }
    anyParamByte = true;
    return true;
  }

  void finishParams() { paramCount = std::min(paramCount, kMaxParams); }

  // The byte machine, one function per mode. Those that return bool give
  // false when the byte does not belong to the sequence being read: the
  // sequence is dropped and the byte is read again from the ground state.
  void ground(unsigned char b) {
    if (b == kEsc) {
      mode = Mode::Esc;
    } else if (b < 0x80) {
      asciiKey(b);
    } else if (b >= 0xC2 && b <= 0xF4) {
      utf[0] = b;
      utfHave = 1;
      utfNeed = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      mode = Mode::Utf8;
    } else {
      key(b, 0);
    }
  }

  bool afterEsc(unsigned char b) {
    if (b == '[') {
      startParams();
      mode = Mode::Csi;
    } else if (b == 'O') {
      startParams();
      mode = Mode::Ss3;
    } else if (b == kEsc) {
      key(kEsc, keys::kScanEsc);
      return false;
    } else if (b >= 0x80) {
      return false;  // Alt with a non-ASCII key: the character alone
    } else {
      altKey(b);  // control bytes without an Alt form are dropped here
      mode = Mode::Ground;
    }
    return true;
  }

  bool csi(unsigned char b) {
    if (b == '[' && nothingRead()) {
      mode = Mode::LinuxFn;
      return true;
    }
    if (paramByte(b)) return true;
    if (b >= 0x3C && b <= 0x3F) {
      if (nothingRead())
        prefix = static_cast<char>(b);
      else
        malformed = true;
    } else if (b == '$' && anyParamByte && !prefix && !intermediate) {
      finishParams();  // rxvt's Shift form ends in '$'
      csiDone(b);
      mode = Mode::Ground;
    } else if (b >= 0x20 && b <= 0x2F) {
      intermediate = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      if (b == 'M' && nothingRead()) {
        x10Have = 0;
        mode = Mode::X10;
      } else {
        finishParams();
        csiDone(b);
        mode = Mode::Ground;
      }
    } else {
      return false;
    }
    return true;
  }

  bool linuxFn(unsigned char b) {
    if (b >= 'A' && b <= 'E') {
      ext(static_cast<ExtKey>(static_cast<int>(ExtKey::F1) + b - 'A'), Mod::None);
    } else if (b < 0x40 || b > 0x7E) {
      return false;
    }
    mode = Mode::Ground;
    return true;
  }

  bool ss3(unsigned char b) {
    if (paramByte(b)) return true;
    if (b < 0x40 || b > 0x7E) return false;
    finishParams();
    ss3Done(b);
    mode = Mode::Ground;
    return true;
  }

  void x10Byte(unsigned char b) {
    x10[x10Have++] = b;
    if (x10Have < 3) return;
    mouse(x10[0] - 32, x10[1] - 32, x10[2] - 32, false, false);
    mode = Mode::Ground;
  }

  void rawUtfBytes() {
    for (int i = 0; i < utfHave; ++i) key(utf[i], 0);
  }

  bool utf8(unsigned char b) {
    bool cont = (b & 0xC0) == 0x80;
    // The second byte also rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    if (cont && utfHave == 1) {
      unsigned char lead = utf[0];
      if ((lead == 0xE0 && b < 0xA0) || (lead == 0xED && b >= 0xA0) || (lead == 0xF0 && b < 0x90) ||
          (lead == 0xF4 && b >= 0x90))
        cont = false;
    }
    if (!cont) {
      rawUtfBytes();
      return false;
    }
    utf[utfHave++] = b;
    if (utfHave < utfNeed) return true;
    char32_t cp = utf[0] & (0x7F >> utfNeed);
    for (int i = 1; i < utfNeed; ++i) cp = (cp << 6) | (utf[i] & 0x3F);
    if (uint8_t c = keys::cp437FromUnicode(cp)) key(c, 0);
    mode = Mode::Ground;
    return true;
  }

  void step(unsigned char b) {
    bool taken = true;
    switch (mode) {
      case Mode::Ground: ground(b); return;
      case Mode::Esc: taken = afterEsc(b); break;
      case Mode::Csi: taken = csi(b); break;
      case Mode::LinuxFn: taken = linuxFn(b); break;
      case Mode::Ss3: taken = ss3(b); break;
      case Mode::X10: x10Byte(b); break;
      case Mode::Utf8: taken = utf8(b); break;
    }
    if (!taken) {
      mode = Mode::Ground;
      ground(b);
    }
  }

  // The held bytes waited kEscTimeoutMs for the rest that never came.
  void timeOut() {
    switch (mode) {
      case Mode::Esc: key(kEsc, keys::kScanEsc); break;
      case Mode::Csi:
        if (nothingRead()) altKey('[');
        break;
      case Mode::Ss3:
        if (nothingRead()) altKey('O');
        break;
      case Mode::Utf8: rawUtfBytes(); break;
      default: break;
    }
    mode = Mode::Ground;
  }

  void tick(uint64_t nowMs) {
    if (mode != Mode::Ground && nowMs >= lastByteMs + kEscTimeoutMs) timeOut();
  }
};

TermDecoder::TermDecoder() : state_(std::make_unique<State>()) {}
TermDecoder::~TermDecoder() = default;

void TermDecoder::feed(const unsigned char* bytes, size_t n, uint64_t nowMs) {
  if (n == 0) return;
  state_->tick(nowMs);
  for (size_t i = 0; i < n; ++i) state_->step(bytes[i]);
  state_->lastByteMs = nowMs;
}

void TermDecoder::tick(uint64_t nowMs) { state_->tick(nowMs); }

bool TermDecoder::next(TermEvent& out) {
  if (state_->out.empty()) return false;
  out = state_->out.front();
  state_->out.pop_front();
  return true;
}

int TermDecoder::pendingTimeoutMs(uint64_t nowMs) const {
  if (state_->mode == State::Mode::Ground) return -1;
  uint64_t due = state_->lastByteMs + kEscTimeoutMs;
  return nowMs >= due ? 0 : static_cast<int>(due - nowMs);
}

}  // namespace platform
