/*
 * Feeds a TermDecoder the bytes a terminal would send and compares the events that come out,
 * written as short text, with an expected string. Table rows go through a fresh decoder each: the
 * chunks are fed with their arrival times, the clock is moved past the timeout and the event queue
 * is emptied, so no state passes from one row to the next. Time is only a number handed to the
 * decoder, so no test sleeps. Tests that must look at the decoder between two calls drive it by
 * hand.
 */
#include "platform/termdecode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::TermDecoder;
using platform::TermEvent;

namespace {

// Bytes that reach the decoder in one read, and when.
struct Chunk {
  std::string bytes;
  // Arrival times within a case must not run backwards, because the decoder measures its timeout
  // between them.
  uint64_t ms = 0;
};

// A key as its event code (character, or 256 + scan code); a mouse report as
// button, what happened and the 0-based cell: "Ldown(4,2)", "Rup(0,0)",
// "Ldrag(6,7)", "move(6,7)"; a wheel notch as "wheelup(3,4)", "wheeldown(3,4)".
std::string describe(const TermEvent& ev) {
  // A character hides the scan code: 'a' gives 97 whatever its scan, while F1, with no character
  // and scan 59, gives 256 + 59 = 315.
  if (ev.kind == TermEvent::Key) return std::to_string(ev.ch ? ev.ch : 256 + ev.scan);
  const std::string cell = "(" + std::to_string(ev.col) + "," + std::to_string(ev.row) + ")";
  // The wheel is tested before the buttons, so whatever a notch carries in its button fields does
  // not show. Negative is up.
  if (ev.wheel != 0) return (ev.wheel < 0 ? "wheelup" : "wheeldown") + cell;
  std::string s = ev.button == 0 ? "L" : ev.button == 1 ? "R" : ev.button == 2 ? "M" : "";
  // With neither flag set the pointer moved: a button number of 0 or more makes it a drag, a
  // negative one plain motion.
  s += ev.pressed ? "down" : ev.released ? "up" : ev.button >= 0 ? "drag" : "move";
  return s + "(" + std::to_string(ev.col) + "," + std::to_string(ev.row) + ")";
}

// Takes only events already decoded; bytes still held for a timeout stay in the decoder. An empty
// result means no events.
std::string drain(TermDecoder& d) {
  std::string s;
  TermEvent ev;
  while (d.next(ev)) s += (s.empty() ? "" : " ") + describe(ev);
  return s;
}

// Feeds the chunks, then lets a second pass so that anything held times out.
std::string decode(const std::vector<Chunk>& chunks) {
  TermDecoder d;
  uint64_t last = 0;
  for (const Chunk& c : chunks) {
    // The length is passed along, so a NUL byte counts as input like any other.
    d.feed(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), c.ms);
    last = c.ms;
  }
  d.tick(last + 1000);
  return drain(d);
}

// An empty events string means that the bytes must produce nothing at all.
struct Case {
  const char* name;
  std::vector<Chunk> chunks;
  const char* events;
};

void runTable(const std::vector<Case>& cases) {
  // EXPECT rather than ASSERT, so one failing row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_EQ(decode(c.chunks), c.events) << c.name;
}

// An X10 report holds three bytes, each its value plus 32, with column and row counted from 1.
// x10(0, 5, 3) ends in ' ', '%', '#' and decodes to the cell (4,2). A byte ends at 255, so 223 is
// the highest column or row this form can name.
std::string x10(int cb, int col1, int row1) {
  return std::string("\x1b[M") + char(32 + cb) + char(32 + col1) + char(32 + row1);
}

}  // namespace

// The NUL is built with std::string(1, '\0') because a literal would end at it and feed nothing.
// Its event has character 0 and scan code 3, hence 256 + 3 = 259.
TEST(TermDecode, PlainKeysAndControls) {
  runTable({
      {"letters", {{"aZ~ "}}, "97 90 126 32"},
      {"CR is Enter", {{"\r"}}, "13"},
      {"LF is Enter too", {{"\n"}}, "13"},
      {"tab", {{"\t"}}, "9"},
      {"DEL is Backspace", {{"\x7f"}}, "8"},
      {"BS is Backspace", {{"\b"}}, "8"},
      {"Ctrl+A and Ctrl+Y", {{"\x01\x19"}}, "1 25"},
      {"Ctrl+@ has no character", {{std::string(1, '\0')}}, "259"},
  });
}

// Checks character and scan code side by side, since describe() drops the scan code of a key that
// has a character. The accented letter comes with scan code 0.
TEST(TermDecode, KeysCarryTheirBiosScanCodes) {
  struct Pair {
    std::string bytes;
    uint8_t ch, scan;
  };
  const Pair pairs[] = {
      {"a", 'a', 0x1E},   {"A", 'A', 0x1E},    {"1", '1', 0x02},      {"!", '!', 0x02},
      {"/", '/', 0x35},   {" ", ' ', 0x39},    {"\r", 13, 0x1C},      {"\t", 9, 0x0F},
      {"\x7f", 8, 0x0E},  {"\x01", 1, 0x1E},   {"\x19", 25, 0x15},    {"\x1b", 27, 0x01},
      {"\x1bs", 0, 0x1F}, {"\x1b[A", 0, 0x48}, {"\xc3\xa9", 0x82, 0},
  };
  for (const Pair& p : pairs) {
    TermDecoder d;
    d.feed(reinterpret_cast<const unsigned char*>(p.bytes.data()), p.bytes.size(), 0);
    // A lone Esc is held until its timeout; without this tick that row would have no event to
    // read.
    d.tick(1000);
    TermEvent ev;
    ASSERT_TRUE(d.next(ev)) << p.bytes;
    EXPECT_EQ(ev.kind, TermEvent::Key) << p.bytes;
    EXPECT_EQ(ev.ch, p.ch) << p.bytes;
    EXPECT_EQ(ev.scan, p.scan) << p.bytes;
    // One key must give exactly one event, with nothing left over.
    EXPECT_FALSE(d.next(ev)) << p.bytes;
  }
}

// Two kinds of failure differ here: valid UTF-8 without a counterpart in the code page vanishes,
// while malformed UTF-8 comes out byte by byte, as 0xC0 0xAF gives 192 175.
TEST(TermDecode, Utf8BecomesCodePage437) {
  runTable({
      {"e acute", {{"\xc3\xa9"}}, "130"},
      {"light shade", {{"\xe2\x96\x91"}}, "176"},
      {"double box corner", {{"\xe2\x95\x94"}}, "201"},
      {"no-break space", {{"\xc2\xa0"}}, "255"},
      {"Greek beta as sharp s", {{"\xce\xb2"}}, "225"},
      {"euro sign has no character", {{"x\xe2\x82\xacy"}}, "120 121"},
      {"emoji has no character", {{"\xf0\x9f\x98\x80"}}, ""},
      {"split across reads", {{"\xe2\x96", 0}, {"\x91", 10}}, "176"},
      {"not UTF-8: bytes as they come", {{"\xff\x80"}}, "255 128"},
      {"lead byte then ASCII", {{"\xc3("}}, "195 40"},
      {"overlong form", {{"\xc0\xaf"}}, "192 175"},
      {"surrogate", {{"\xed\xa0\x80"}}, "237 160 128"},
      {"unfinished at the timeout", {{"\xc3"}}, "195"},
  });
}

// Esc followed by a key in under 50 ms is Alt with that key: 's' has scan code 31, so Alt+S is 256
// + 31 = 287. The digit literals are cut in two because "\x1b1" would read the 1 as part of the
// hex escape.
TEST(TermDecode, EscAndAltPrefix) {
  runTable({
      {"Esc alone", {{"\x1b"}}, "27"},
      {"two Esc presses", {{"\x1b\x1b"}}, "27 27"},
      {"Alt+S", {{"\x1bs"}}, "287"},
      {"Alt+Shift+S", {{"\x1bS"}}, "287"},
      {"Alt+Q and Alt+M", {{"\x1bq\x1bm"}}, "272 306"},
      {"Alt+1 and Alt+0",
       {{"\x1b"
         "1\x1b"
         "0"}},
       "376 385"},
      {"Alt+minus", {{"\x1b-"}}, "386"},
      {"Alt+Backspace", {{"\x1b\x7f"}}, "270"},
      {"Alt+Enter", {{"\x1b\r"}}, "284"},
      {"Alt+letter split, 30 ms apart", {{"\x1b", 0}, {"s", 30}}, "287"},
      {"Esc then a letter 50 ms later", {{"\x1b", 0}, {"s", 50}}, "27 115"},
      {"Esc then an arrow", {{"\x1b\x1b[A"}}, "27 328"},
      {"ESC [ alone is Alt+[", {{"\x1b["}}, "282"},
      {"ESC O alone is Alt+O", {{"\x1bO"}}, "280"},
      {"Alt with a control key is dropped", {{"\x1b\x02x"}}, "120"},
  });
}

// Every letter and digit of the Alt-letter table, from the table itself.
TEST(TermDecode, AltLetterTable) {
  // The position in this string is the distance from Q's scan code, 16, so the blanks stand for
  // codes without a letter. S is at 15: 272 + 15 = 287. The size check catches a miscounted blank,
  // which would shift the letters behind it.
  const std::string letters = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
  ASSERT_EQ(letters.size(), 35u);
  for (size_t i = 0; i < letters.size(); ++i) {
    if (letters[i] == ' ') continue;
    std::string lower(1, char(letters[i] - 'A' + 'a'));
    EXPECT_EQ(decode({{"\x1b" + lower}}), std::to_string(272 + i)) << letters[i];
  }
  // The Alt digits run in keyboard order from 376, so 0 comes last, at 385.
  const std::string digits = "1234567890";
  for (size_t i = 0; i < digits.size(); ++i)
    EXPECT_EQ(decode({{"\x1b" + digits.substr(i, 1)}}), std::to_string(376 + i)) << digits[i];
}

// Terminals spell the same key differently, and each spelling must end in one code: up arrow is
// 256 + 72 = 328 from both CSI and SS3. Keypad keys give their plain characters instead.
TEST(TermDecode, CursorAndEditingKeys) {
  runTable({
      {"arrows, CSI", {{"\x1b[A\x1b[B\x1b[D\x1b[C"}}, "328 336 331 333"},
      {"arrows, SS3", {{"\x1bOA\x1bOB\x1bOD\x1bOC"}}, "328 336 331 333"},
      {"Home and End, xterm", {{"\x1b[H\x1b[F\x1bOH\x1bOF"}}, "327 335 327 335"},
      {"Home and End, VT220 and Linux", {{"\x1b[1~\x1b[4~"}}, "327 335"},
      {"Home and End, rxvt", {{"\x1b[7~\x1b[8~"}}, "327 335"},
      {"PgUp PgDn Ins Del", {{"\x1b[5~\x1b[6~\x1b[2~\x1b[3~"}}, "329 337 338 339"},
      {"Shift+Tab", {{"\x1b[Z"}}, "271"},
      {"keypad Enter and digits", {{"\x1bOM\x1bOp\x1bOy\x1bOk"}}, "13 48 57 43"},
  });
}

// Neither side is evenly numbered: the tilde numbers skip 16 between F5 and F6, and the codes jump
// from 324 for F10 to 389 for F11.
TEST(TermDecode, FunctionKeys) {
  runTable({
      {"F1-F4, SS3", {{"\x1bOP\x1bOQ\x1bOR\x1bOS"}}, "315 316 317 318"},
      {"F1-F5, tilde", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~"}}, "315 316 317 318 319"},
      {"F6-F10", {{"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"}}, "320 321 322 323 324"},
      {"F1-F5, Linux console", {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}}, "315 316 317 318 319"},
      {"F11 and F12", {{"\x1b[23~\x1b[24~"}}, "389 390"},
      {"Shift+F1, xterm", {{"\x1b[1;2P"}}, "340"},
      {"Shift+F1, old xterm", {{"\x1bO2P"}}, "340"},
      {"Ctrl+F10", {{"\x1b[21;5~"}}, "359"},
      {"Alt+F4", {{"\x1b[1;3S"}}, "363"},
  });
}

// The modifier parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 6 is
// Ctrl+Shift and 7 is Ctrl+Alt, and Ctrl wins in both; 9 is Meta, treated as Alt.
TEST(TermDecode, ModifiedCursorKeys) {
  runTable({
      {"Ctrl+Left/Right", {{"\x1b[1;5D\x1b[1;5C"}}, "371 372"},
      {"Ctrl+Home/End", {{"\x1b[1;5H\x1b[1;5F"}}, "375 373"},
      {"Ctrl+PgUp/PgDn", {{"\x1b[5;5~\x1b[6;5~"}}, "388 374"},
      {"Ctrl+Home/End, tilde", {{"\x1b[1;5~\x1b[4;5~"}}, "375 373"},
      {"Ctrl+Left/Right, old forms", {{"\x1b[5D\x1bO5C"}}, "371 372"},
      {"Ctrl+arrows, rxvt", {{"\x1bOd\x1bOc\x1bOa"}}, "371 372 397"},
      {"Ctrl+keys, rxvt", {{"\x1b[7^\x1b[8^\x1b[5^\x1b[6^"}}, "375 373 388 374"},
      {"Ctrl+Shift is Ctrl", {{"\x1b[1;6D\x1b[7@"}}, "371 375"},
      {"Ctrl+Alt is Ctrl", {{"\x1b[1;7D"}}, "371"},
      {"Shift leaves cursor keys plain", {{"\x1b[1;2A\x1b[a\x1b[d\x1b[2$"}}, "328 328 331 338"},
      {"Alt+Left, Meta+Left", {{"\x1b[1;3D\x1b[1;9D"}}, "411 411"},
      {"empty first parameter", {{"\x1b[;5D"}}, "371"},
  });
}

// The plain letter behind most sequences shows that the decoder found the right end: a sequence
// cut short would leak characters before the 120, one read too far would swallow it. The
// 2000-digit parameter fits no integer type and must still be skipped to its final byte.
TEST(TermDecode, UnknownSequencesAreSwallowedWhole) {
  runTable({
      {"device attributes reply", {{"\x1b[?1;2cx"}}, "120"},
      {"unknown tilde number", {{"\x1b[99~x"}}, "120"},
      {"unknown final", {{"\x1b[1;5Xx"}}, "120"},
      {"intermediate byte", {{"\x1b[2 qx"}}, "120"},
      {"keypad 5", {{"\x1b[E\x1bOEx"}}, "120"},
      {"focus reports", {{"\x1b[I\x1b[Ox"}}, "120"},
      {"unknown SS3", {{"\x1bOzx"}}, "120"},
      {"unknown Linux form", {{"\x1b[[Zx"}}, "120"},
      {"bracketed paste keeps the text", {{"\x1b[200~hi\x1b[201~"}}, "104 105"},
      {"endless parameters",
       {{"\x1b[" + std::string(2000, '1') + ";" + std::string(50, '5') + "~z"}},
       "122"},
      {"unfinished at the timeout", {{"\x1b[1;5", 0}, {"x", 100}}, "120"},
      {"control byte ends it and counts", {{"\x1b[1;\r"}}, "13"},
      {"Esc ends it and starts anew", {{"\x1b[1\x1b[A"}}, "328"},
      {"high byte ends SS3", {{"\x1bO\xc3\xa9"}}, "130"},
  });
}

// The timeout restarts with each byte. Parts at 0, 40 and 80 ms still form one key, though they
// span more than 50 ms; a gap of 60 ms drops the held part, and "5Dx" is then read as plain
// letters.
TEST(TermDecode, SequencesSplitAcrossReads) {
  runTable({
      {"ESC | [A", {{"\x1b", 0}, {"[A", 10}}, "328"},
      {"ESC [ | A", {{"\x1b[", 0}, {"A", 10}}, "328"},
      {"byte by byte", {{"\x1b", 0}, {"[", 5}, {"1", 10}, {";", 15}, {"5", 20}, {"D", 25}}, "371"},
      {"each byte waits from the last", {{"\x1b[1", 0}, {";5", 40}, {"D", 80}}, "371"},
      {"SGR mouse", {{"\x1b[<0;5", 0}, {";3M", 5}}, "Ldown(4,2)"},
      {"X10 mouse", {{"\x1b[M ", 0}, {"%", 5}, {"#", 10}}, "Ldown(4,2)"},
      {"Linux F3", {{"\x1b[[", 0}, {"C", 10}}, "317"},
      {"too late: parts dropped, rest read", {{"\x1b[1;", 0}, {"5Dx", 60}}, "53 68 120"},
  });
}

// SGR ends a press in 'M' and a release in 'm' and names the button in both. X10 and urxvt send
// code 3 for any release, so the decoder must remember which button went down; with none
// remembered, the report yields nothing. Added to the button, 16 means Ctrl and 32 motion.
TEST(TermDecode, MouseReports) {
  runTable({
      {"SGR left press and release", {{"\x1b[<0;5;3M\x1b[<0;5;3m"}}, "Ldown(4,2) Lup(4,2)"},
      {"SGR middle and right", {{"\x1b[<1;1;1M\x1b[<2;80;25M"}}, "Mdown(0,0) Rdown(79,24)"},
      {"SGR drag with left held", {{"\x1b[<32;7;8M"}}, "Ldrag(6,7)"},
      {"SGR drag with right held", {{"\x1b[<34;7;8M"}}, "Rdrag(6,7)"},
      {"SGR motion, no button", {{"\x1b[<35;7;8M"}}, "move(6,7)"},
      {"SGR with Ctrl held", {{"\x1b[<16;2;2M"}}, "Ldown(1,1)"},
      {"SGR beyond 223 columns", {{"\x1b[<0;300;2M"}}, "Ldown(299,1)"},
      {"SGR wrong parameter count", {{"\x1b[<0;5Mx"}}, "120"},
      {"X10 press and release", {{x10(0, 5, 3) + x10(3, 6, 3)}}, "Ldown(4,2) Lup(5,2)"},
      {"X10 right press and release", {{x10(2, 1, 1) + x10(3, 1, 1)}}, "Rdown(0,0) Rup(0,0)"},
      {"X10 release without a press", {{x10(3, 1, 1) + "x"}}, "120"},
      {"X10 drag", {{x10(0, 1, 1) + x10(32, 2, 1)}}, "Ldown(0,0) Ldrag(1,0)"},
      {"X10 motion, no button", {{x10(35, 9, 9)}}, "move(8,8)"},
      {"X10 high columns", {{x10(0, 200, 1)}}, "Ldown(199,0)"},
      {"urxvt decimal form", {{"\x1b[32;5;3M\x1b[35;5;3M"}}, "Ldown(4,2) Lup(4,2)"},
      {"unfinished X10 dropped", {{"\x1b[M !", 0}, {"x", 100}}, "120"},
  });
}

// The wheel: xterm sends button 4 (up) and 5 (down) as 64 and 65, a press
// alone; 66 and 67 are the sideways wheel, which the lists have no use for.
// The right button is the terminal's 2 and the driver's button 1.
TEST(TermDecode, WheelAndRightButton) {
  // Modifier bits are taken off first: 80 is 64 + 16 and 69 is 65 + 4, still up and down. The
  // number 96 depends on the form: in SGR it is a wheel with the motion bit and is dropped, in
  // urxvt it is 64 plus that form's offset of 32, a real notch.
  runTable({
      {"SGR wheel up and down", {{"\x1b[<64;3;4M\x1b[<65;3;4M"}}, "wheelup(2,3) wheeldown(2,3)"},
      {"SGR wheel with Ctrl or Shift",
       {{"\x1b[<80;1;1M\x1b[<69;1;1M"}},
       "wheelup(0,0) wheeldown(0,0)"},
      {"SGR wheel release form dropped", {{"\x1b[<64;1;1mx"}}, "120"},
      {"SGR sideways wheel dropped", {{"\x1b[<66;1;1M\x1b[<67;1;1Mx"}}, "120"},
      {"SGR wheel with motion bit dropped", {{"\x1b[<96;1;1Mx"}}, "120"},
      {"SGR extra buttons dropped", {{"\x1b[<128;1;1M\x1b[<129;1;1Mx"}}, "120"},
      {"X10 wheel up and down", {{x10(64, 10, 2) + x10(65, 10, 2)}}, "wheelup(9,1) wheeldown(9,1)"},
      {"urxvt wheel", {{"\x1b[96;5;3M\x1b[97;5;3M"}}, "wheelup(4,2) wheeldown(4,2)"},
      {"three notches split across reads",
       {{"\x1b[<65;2;2M\x1b[<6", 0}, {"5;2;2M\x1b[<65;2;2M", 5}},
       "wheeldown(1,1) wheeldown(1,1) wheeldown(1,1)"},
      {"SGR right press and release", {{"\x1b[<2;9;9M\x1b[<2;9;9m"}}, "Rdown(8,8) Rup(8,8)"},
      {"urxvt right press and release", {{"\x1b[34;9;9M\x1b[35;9;9M"}}, "Rdown(8,8) Rup(8,8)"},
  });
}

// Esc alone becomes a key exactly kEscTimeoutMs after it arrived.
TEST(TermDecode, EscTimeout) {
  // The times below are worked out from 50, so a different timeout stops the test here.
  ASSERT_EQ(TermDecoder::kEscTimeoutMs, 50);
  TermDecoder d;
  TermEvent ev;
  // -1 means that nothing is held, so a caller has no deadline to wait for.
  EXPECT_EQ(d.pendingTimeoutMs(1000), -1);
  d.feed(reinterpret_cast<const unsigned char*>("\x1b"), 1, 1000);
  EXPECT_FALSE(d.next(ev));
  EXPECT_EQ(d.pendingTimeoutMs(1000), 50);
  // 49 ms after the Esc, one short of the timeout.
  d.tick(1049);
  EXPECT_FALSE(d.next(ev));
  EXPECT_EQ(d.pendingTimeoutMs(1049), 1);
  d.tick(1050);
  EXPECT_EQ(drain(d), "27");
  EXPECT_EQ(d.pendingTimeoutMs(1050), -1);

  // The next read decides as well as a tick does.
  EXPECT_EQ(decode({{"\x1b", 0}, {"[A", 49}}), "328");
  // At 50 ms the held Esc is given up before the new bytes are looked at, so '[' and 'A' are
  // ordinary characters, 91 and 65.
  EXPECT_EQ(decode({{"\x1b", 0}, {"[A", 50}}), "27 91 65");
}

TEST(TermDecode, NothingHeldAfterCompleteInput) {
  TermDecoder d;
  const std::string bytes = "ab\x1b[A\x1b[<0;1;1M";
  d.feed(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 7);
  // Asked before the events are taken out: waiting events do not count as held input, only
  // unfinished bytes do.
  EXPECT_EQ(d.pendingTimeoutMs(7), -1);
  EXPECT_EQ(drain(d), "97 98 328 Ldown(0,0)");
  d.feed(reinterpret_cast<const unsigned char*>("\x1b[1"), 3, 100);
  // The bytes came at 100 and fall due at 150, so 30 ms remain at 120. Past the deadline the
  // answer stays at 0, distinct from the -1 for nothing held.
  EXPECT_EQ(d.pendingTimeoutMs(120), 30);
  EXPECT_EQ(d.pendingTimeoutMs(200), 0);
}
