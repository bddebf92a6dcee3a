// The field editor and forms.

#include "textwin/field.h"

#include <cstring>
#include <vector>

#include "platform/conio.h"
#include "toolkit_fixture.h"

namespace {

// Helper for the editor tests. The keys are queued before fldedit runs, so the list must hold one
// that ends the edit, unless typing or moving already leaves the field.
class FieldTest : public ToolkitTest {
 protected:
  // Edits `text` (its whole length) at column 10, row 5 of the screen after
  // queueing the keys; returns the position fldedit gives back.
  static int edit(char* text, int pos, uint16_t flags, std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key(c);
    // The field is as wide as the string, so callers pad short values with blanks up to the width
    // they want.
    return fldedit(pos, text, 10, 5, static_cast<int>(std::strlen(text)), flags, 0x6F);
  }
};

// Leaving to the right returns the length, here 5, and leaving to the left returns -1. Backspace
// at 3 deletes the 'c' instead, closes the gap, adds a blank at the end and leaves the cursor at
// 2.
TEST_F(FieldTest, LeavingTheFieldAtEitherEnd) {
  struct Case {
    const char* start;
    int pos;
    uint16_t key;
    int result;
    const char* after;
  } cases[] = {
      {"abcde", 4, KeyRight, 5, "abcde"},      {"abcde", 0, KeyLeft, -1, "abcde"},
      {"abcde", 0, KeyBackspace, -1, "abcde"},  // nothing deleted
      {"abcde", 3, KeyBackspace, 2, "abde "},   // then Esc below
      {"abcde", 0, KeyCtrlLeft, -1, "abcde"},  {"ab de", 3, KeyCtrlRight, 5, "ab de"},
  };
  for (const Case& c : cases) {
    char text[16];
    // fldedit changes the text in place, so the case's literal is copied into a writable buffer
    // first.
    std::strcpy(text, c.start);
    int result = edit(text, c.pos, 0, {c.key, KeyEsc});
    EXPECT_EQ(result, c.result) << c.start << " key " << c.key;
    EXPECT_STREQ(text, c.after) << c.start << " key " << c.key;
    // When the tested key already left the field, the Esc behind it is still queued and would end
    // the next case too early.
    platform::memoryBackend().clear();
  }
}

// These keys mean nothing inside a field, so they end the edit. The caller gets its position back
// and learns from lastkey what to do next. The click lands away from the field.
TEST_F(FieldTest, UnhandledKeysEndWithThePositionUnchanged) {
  withMouse();
  for (uint16_t k : {KeyEsc, KeyF1, KeyF4, KeyUp, KeyDown, KeyEnter, KeyTab, MouseClick}) {
    char text[] = "hello";
    if (k == MouseClick)
      click(40, 20);
    else
      key(k);
    EXPECT_EQ(fldedit(2, text, 10, 5, 5, 0, 0x6F), 2) << k;
    EXPECT_EQ(lastkey, k);
  }
}

// The wheel has nothing to scroll in a field: the edit goes on, and the
// keys after the notches are typed where the cursor was.
TEST_F(FieldTest, WheelNotchesDoNotEndTheEdit) {
  withMouse();
  for (int8_t dir : {int8_t{1}, int8_t{-1}}) {
    platform::TermEvent ev;
    ev.kind = platform::TermEvent::Mouse;
    ev.col = 12;
    ev.row = 4;
    ev.wheel = dir;
    platform::memoryBackend().push(ev);
  }
  char text[] = "hello";
  // The notches are ahead of the keys in the queue. If one of them ended the edit, the 'A' would
  // not be typed; as it is, it replaces the 'e' and the cursor moves from 1 to 2.
  EXPECT_EQ(edit(text, 1, 0, {'A', KeyEsc}), 2);
  EXPECT_EQ(lastkey, KeyEsc);
  EXPECT_STREQ(text, "hAllo");
}

TEST_F(FieldTest, TypingOverwritesAndShowsTheField) {
  char text[] = "hello";
  EXPECT_EQ(edit(text, 1, 0, {'E', 'L', KeyEsc}), 3);
  EXPECT_STREQ(text, "hELlo");
  EXPECT_EQ(cells(10, 5, 5), "hELlo");
  EXPECT_EQ(attrAt(10, 5), 0x6F);
  char full[] = "ab";
  // No Esc is needed: 'y' fills the last cell, the cursor reaches 2, the length, and that ends the
  // edit.
  EXPECT_EQ(edit(full, 0, 0, {'x', 'y'}), 2) << "typing past the end leaves the field";
  EXPECT_STREQ(full, "xy");
}

// The field keeps its width, so inserting 'X' at 1 pushes the 'e' off the end. insertMode outlives
// the call, and the KeyIns in the second edit therefore switches it off, so 'Y' overwrites the
// 'a'.
TEST_F(FieldTest, InsertModeShiftsTheRest) {
  char text[] = "abcde";
  EXPECT_EQ(edit(text, 1, 0, {KeyIns, 'X', KeyEsc}), 2);
  EXPECT_STREQ(text, "aXbcd");
  EXPECT_TRUE(insertMode);
  // The high byte is the cursor's first scan line, so 0x0307 is a taller cursor than the 0x0607 of
  // overwriting.
  EXPECT_EQ(screenState.cursorShape, 0x0307) << "insert cursor";
  edit(text, 0, 0, {KeyIns, 'Y', KeyEsc});
  EXPECT_STREQ(text, "YXbcd");
  EXPECT_EQ(screenState.cursorShape, 0x0607);
}

// End goes behind the last non-blank character but stays inside the field: 2 for "ab   ", 4 for a
// full field, 0 for a blank one. Ctrl+A clears from the cursor on, Ctrl+Y clears the whole field
// and goes to 0. In the last case Ctrl+Right goes from 5 to 8, then finds no further word and
// leaves at 15.
TEST_F(FieldTest, EditingKeys) {
  struct Case {
    const char* start;
    int pos;
    std::vector<uint16_t> keys;
    int result;
    const char* after;
  } cases[] = {
      {"ab   ", 0, {KeyEnd}, 2, "ab   "},
      {"abcde", 0, {KeyEnd}, 4, "abcde"},
      {"     ", 3, {KeyEnd}, 0, "     "},
      {"abcde", 3, {KeyHome}, 0, "abcde"},
      {"abcde", 1, {KeyDel}, 1, "acde "},
      {"abcde", 2, {KeyCtrlA}, 2, "ab   "},
      {"abcde", 3, {KeyCtrlY}, 0, "     "},
      {"one two three  ", 9, {KeyCtrlLeft}, 8, "one two three  "},
      {"one two three  ", 8, {KeyCtrlLeft}, 4, "one two three  "},
      {"one two three  ", 0, {KeyCtrlRight}, 4, "one two three  "},
      {"one two three  ", 5, {KeyCtrlRight, KeyCtrlRight}, 15, "one two three  "},
  };
  for (const Case& c : cases) {
    char text[32];
    std::strcpy(text, c.start);
    for (uint16_t k : c.keys) key(k);
    key(KeyEsc);
    EXPECT_EQ(fldedit(c.pos, text, 10, 5, static_cast<int>(std::strlen(text)), 0, 0x6F), c.result)
        << c.start << " from " << c.pos;
    EXPECT_STREQ(text, c.after) << c.start << " from " << c.pos;
    platform::memoryBackend().clear();
  }
}

TEST_F(FieldTest, MaskedDateField) {
  // Blanks in the mask are the cells to type in, and the slashes are fixed. Passing 1 as the flags
  // selects this entry.
  fieldMasks[1] = "  /  /    ";
  char date[] = "  /  /    ";
  keys("12252026");
  // Eight digits fill ten cells because the cursor jumps over both slashes. After the last digit
  // it stands at 10, the length, and the edit ends without another key.
  EXPECT_EQ(fldedit(0, date, 10, 5, 10, 1, 0x6F), 10);
  EXPECT_STREQ(date, "12/25/2026");
  // Moving left steps back over the fixed characters too; so does Backspace,
  // which deletes nothing in a masked field: the next digit lands before the
  // separator.
  EXPECT_EQ(edit(date, 3, 1, {KeyLeft, KeyEsc}), 1);
  EXPECT_EQ(edit(date, 3, 1, {KeyBackspace, KeyEsc}), 1);
  EXPECT_STREQ(date, "12/25/2026");
  // Backspace goes from 6 over the slash at 5 to the 5 at position 4. The '9' replaces that digit,
  // and the cursor jumps over the slash again, back to 6.
  EXPECT_EQ(edit(date, 6, 1, {KeyBackspace, '9', KeyEsc}), 6);
  EXPECT_STREQ(date, "12/29/2026");
  // Ctrl+Y puts the mask back; Del and insert do nothing in a masked field.
  EXPECT_EQ(edit(date, 4, 1, {KeyDel, KeyCtrlY, KeyEsc}), 0);
  EXPECT_STREQ(date, "  /  /    ");
  insertMode = true;
  std::strcpy(date, "12/25/2026");
  // Insert mode is on, yet '3' overwrites the '1'. Shifting the rest would push digits into the
  // places of the slashes.
  edit(date, 0, 1, {'3', KeyEsc});
  EXPECT_STREQ(date, "32/25/2026");
}

TEST_F(FieldTest, CaseForcing) {
  char upper[] = "    ";
  edit(upper, 0, FieldUpper, {'a', 'b', 'C', KeyEsc});
  EXPECT_STREQ(upper, "ABC ");
  char lower[] = "    ";
  edit(lower, 0, FieldLower, {'A', 'b', 'C', KeyEsc});
  EXPECT_STREQ(lower, "abc ");
}

// No text is typed; leaving with Enter is enough to reformat both the string and the screen.
// Together with FieldNumeric the case flags choose the layout: FieldUpper pads with blanks instead
// of zeros, and FieldLower added to it groups the thousands. The 2 asks for two decimals. Centring
// puts an odd blank on the left.
TEST_F(FieldTest, ReformatOnLeaving) {
  struct Case {
    const char* start;
    uint16_t flags;
    const char* after;
  } cases[] = {
      {"42    ", FieldNumeric | FieldUpper, "    42"},
      {"42    ", FieldNumeric, "000042"},
      {"12345   ", FieldNumeric | FieldUpper | FieldLower, "  12,345"},
      {"1.5   ", FieldNumeric | FieldUpper | 2, "  1.50"},
      {"ab   ", FieldRight, "   ab"},
      {"  ab ", FieldLeft, "ab   "},
      {"ab   ", FieldCentre, "  ab "},
  };
  for (const Case& c : cases) {
    char text[16];
    std::strcpy(text, c.start);
    edit(text, 0, c.flags, {KeyEnter});
    EXPECT_STREQ(text, c.after) << c.start << " flags " << c.flags;
    EXPECT_EQ(cells(10, 5, static_cast<int>(std::strlen(text))), c.after);
  }
}

TEST_F(FieldTest, ShownOnlyFieldsAreLeftAlone) {
  char text[] = "fixed";
  // No key is queued here: the call has to return before it reads any input.
  EXPECT_EQ(fldedit(3, text, 10, 5, 5, FieldShowOnly, 0x6F), 3);
  EXPECT_EQ(cells(10, 5, 5), "     ") << "not even drawn";
  // A field with flags 0x8100 is passed over when Enter was the last key, so lastkey is set by
  // hand as if the field before had just been left.
  lastkey = KeyEnter;
  EXPECT_EQ(fldedit(2, text, 10, 5, 5, 0x8100, 0x6F), 2);
  EXPECT_EQ(cells(10, 5, 5), "     ");
}

TEST_F(FieldTest, MultiRowField) {
  char text[] = "abcdefgh";  // two rows of four
  EXPECT_EQ(edit(text, 3, 0, {KeyRight, 'X', KeyEsc}), 5);
  EXPECT_EQ(cells(10, 5, 4), "abcd");
  platform::memoryBackend().clear();
  keys("Q");
  key(KeyEsc);
  // The high byte of the row counts the further rows, so 0x0105 is row 5 plus one more, and the
  // width is 4 for each row. Typing at 3 moves on to 4, the first cell of row 6, without leaving
  // the field. The helper passes row 5 alone, hence the direct call.
  EXPECT_EQ(fldedit(3, text, 10, 0x0105, 4, 0, 0x6F), 4);
  EXPECT_EQ(cells(10, 5, 4), "abcQ");
  EXPECT_EQ(cells(10, 6, 4), "Xfgh");
}

// A form of five fields on three rows, at the columns and rows given:
//   row 2: field 0 (col 5, 4 wide), field 1 (col 12, 4 wide)
//   row 3: field 2 (col 5, 6 wide)
//   row 4: field 3 (col 5, 3 wide), field 4 (col 10, 3 wide)
class FormTest : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    // Field places count from the inner area, so column 5, row 2 of the form is column 6, row 3 of
    // the screen.
    w = wnopen(1, 1, 40, 8, 0x0101, 0x1F, 0x1F, nullptr);  // inner area from column 2, row 2
    // The form reaches its texts through these pointers, so what formedit types shows up in
    // storage.
    for (int i = 0; i < 5; ++i) texts[i] = storage[i];
  }
  void TearDown() override {
    wnclose(w, nullptr);
    FieldTest::TearDown();
  }
  // The field a run of formedit ends in after the moves and Esc.
  int fieldAfter(std::initializer_list<uint16_t> moves) {
    for (uint16_t k : moves) key(k);
    key(KeyEsc);
    formedit(&form);
    EXPECT_EQ(lastkey, KeyEsc);
    // A position is the field number times 256 plus the cursor's place in the field: 2 * 256 + 3
    // is the fourth cell of field 2.
    return form.position / 256;
  }
  Window w = nullptr;
  char storage[5][8] = {"aaaa", "bbbb", "cccccc", "ddd", "eee"};
  char* texts[5];
  uint8_t columns[5] = {5, 12, 5, 5, 10};
  uint16_t rows[5] = {2, 2, 3, 4, 4};
  uint8_t lengths[5] = {4, 4, 6, 3, 3};
  uint16_t flags[5] = {0, 0, 0, 0, 0};
  uint8_t attribute = 0x1E;
  // The form points at the arrays above, so a test can change flags or texts directly and the next
  // call sees it.
  Form form{5, texts, columns, rows, lengths, flags, &attribute, nullptr, 0};
};

TEST_F(FormTest, DrawShowsEveryField) {
  formdraw(&form);
  EXPECT_EQ(cells(6, 3, 11), "aaaa   bbbb");
  EXPECT_EQ(cells(6, 4, 6), "cccccc");
  EXPECT_EQ(cells(6, 5, 8), "ddd  eee");
  EXPECT_EQ(attrAt(6, 3), 0x1E);
}

// Zeros in the layout are worked out and written back, so the arrays must be writable. A zero
// length becomes that of the text, a zero column follows the field before (3 + 3 = 6, then 6 + 2 =
// 8), and a zero row repeats its row. The given length 2 cuts "xyz" to "xy".
TEST_F(FormTest, DrawFillsInFollowingFields) {
  uint8_t cols[3] = {3, 0, 0};
  uint16_t rws[3] = {2, 0, 0};
  uint8_t lens[3] = {0, 2, 0};
  char a[] = "one", b[] = "xyz", c[] = "three";
  char* t[3] = {a, b, c};
  Form f{3, t, cols, rws, lens, flags, nullptr, nullptr, 0};
  formdraw(&f);
  EXPECT_EQ(cols[1], 6);
  EXPECT_EQ(cols[2], 8);
  EXPECT_EQ(rws[2], 2);
  EXPECT_EQ(lens[0], 3);
  EXPECT_EQ(lens[2], 5);
  EXPECT_EQ(cells(4, 3, 10), "onexythree");
  EXPECT_EQ(attrAt(4, 3), 0x1F) << "the current attribute";
}

TEST_F(FormTest, MovesBetweenFields) {
  struct Case {
    uint16_t start;  // position
    std::vector<uint16_t> moves;
    int field;
  } cases[] = {
      {0, {KeyTab}, 1},
      {0, {KeyEnter, KeyEnter}, 2},
      {4 * 256, {KeyTab}, 0},  // wraps forwards
      {0, {KeyShiftTab}, 4},   // wraps backwards
      {2 * 256, {KeyUp}, 0},   // first field of the row above
      {4 * 256, {KeyUp}, 2},
      {1 * 256, {KeyUp}, 0},  // a field in the first row goes to field 0
      {0, {KeyUp}, 4},        // from field 0 to the last
      {0, {KeyDown}, 2},
      {1 * 256, {KeyDown}, 2},
      {2 * 256, {KeyDown}, 3},
      {4 * 256, {KeyDown}, 0},
      {1 * 256, {KeyCtrlPgDn}, 4},
      {3 * 256, {KeyCtrlPgUp}, 0},
      {1 * 256 + 3, {KeyRight}, 2},  // out of the end of field 1
      {1 * 256, {KeyLeft}, 0},
  };
  for (const Case& c : cases) {
    // formedit leaves the position where it ended, so the start is stored again for each case.
    form.position = c.start;
    std::vector<uint16_t> moves = c.moves;
    for (uint16_t k : moves) key(k);
    key(KeyEsc);
    formedit(&form);
    EXPECT_EQ(form.position / 256, c.field) << "from " << c.start << " key " << moves[0];
    platform::memoryBackend().clear();
  }
}

TEST_F(FormTest, EndsWithThePositionStored) {
  form.position = 2 * 256 + 1;
  keys("zz");
  key(KeyF2);
  formedit(&form);
  EXPECT_EQ(lastkey, KeyF2);
  // Two characters typed from position 1 leave the cursor at 3. F2 does not move between fields,
  // so it ends the form and is handed to the caller in lastkey.
  EXPECT_EQ(form.position, 2 * 256 + 3);
  EXPECT_STREQ(storage[2], "czzccc");
  EXPECT_EQ(attrAt(6, 4), 0x1E) << "shown again in the form's attribute";
  // Backwards into a field starts at its end.
  form.position = 1 * 256;
  key(KeyShiftTab);
  key(KeyEsc);
  formedit(&form);
  EXPECT_EQ(form.position, 0 * 256 + 3);
}

// Shown-only fields are skipped in the direction of the move: Tab from 0 passes field 1 and stops
// at 2, Shift+Tab from 2 passes it and stops at 0.
TEST_F(FormTest, ShownOnlyFieldsArePassedOver) {
  flags[1] = FieldShowOnly;
  flags[4] = FieldShowOnly;
  EXPECT_EQ(fieldAfter({KeyTab}), 2);
  form.position = 2 * 256;
  EXPECT_EQ(fieldAfter({KeyShiftTab}), 0);
  form.position = 3 * 256;
  EXPECT_EQ(fieldAfter({KeyTab}), 0) << "wrapping past the last";
  form.position = 0;
  EXPECT_EQ(fieldAfter({KeyCtrlPgDn}), 3) << "backwards from the shown-only last field";
  form.position = 1 * 256;
  EXPECT_EQ(fieldAfter({}), 2) << "starting on one moves forwards";
}

// With no field to edit, looking for the next one must come to an end by itself. The 'q' still
// waiting shows that formedit returned without reading input.
TEST_F(FormTest, AllFieldsShownOnlyLeavesAtOnce) {
  for (uint16_t& f : flags) f = FieldShowOnly;
  key('q');
  formedit(&form);
  EXPECT_EQ(platform::memoryBackend().pending(), 1u) << "no key read";
}

// Counts the checks of field 0 for both callbacks below. It outlives a test, so a test that uses
// it sets it to 0 first.
int rejections = 0;
// A nonzero result rejects the field. The count goes up for field 0 alone: its first two checks
// see 0 and 1 and reject, the third sees 2 and accepts.
int rejectFirstTwice(int field, Form*) { return field == 0 && rejections++ < 2; }

// '1' is typed at position 2 and gives "aa1a". Each rejection goes back to position 0, so '2' and
// then '3' land in the first cell, giving "3a1a". Field 1 passes its check, and the last Esc ends
// the form.
TEST_F(FormTest, RejectedFieldIsEditedAgainFromItsStart) {
  rejections = 0;
  form.check = rejectFirstTwice;
  form.position = 2;
  keys("1");
  key(KeyEsc);  // rejected: editing resumes at position 0
  keys("2");
  key(KeyTab);  // rejected again
  keys("3");
  key(KeyTab);  // accepted
  keys("x");
  key(KeyEsc);
  formedit(&form);
  EXPECT_STREQ(storage[0], "3a1a");
  EXPECT_STREQ(storage[1], "xbbb");
  EXPECT_EQ(form.position, 1 * 256 + 1);
}

int rejectFirstOnce(int field, Form*) { return field == 0 && rejections++ < 1; }

TEST_F(FormTest, RejectedFieldHoldsAgainstClicksAndEnter) {
  // Whatever key left the rejected field, the next keys edit it again.
  withMouse();
  struct Case {
    const char* name;
    uint16_t flags0;
    std::function<void()> leave;
  } cases[] = {
      {"click on field 3", 0, [] { click(8, 5); }},
      {"Enter through a field that passes Enter on", 0x8100, [] { key(KeyEnter); }},
  };
  for (const Case& c : cases) {
    // The cases share the form's storage. Copying just the letters leaves the terminating zeros in
    // place.
    std::memcpy(storage[0], "aaaa", 4);
    std::memcpy(storage[1], "bbbb", 4);
    std::memcpy(storage[3], "ddd", 3);
    flags[0] = c.flags0;
    rejections = 0;
    form.check = rejectFirstOnce;
    form.position = 0;
    // An Enter left over from before would make the 0x8100 field be passed over on entry, before
    // the test's own Enter could leave it.
    lastkey = 0;
    c.leave();
    keys("z");
    key(KeyEsc);
    formedit(&form);
    EXPECT_STREQ(storage[0], "zaaa") << c.name;
    EXPECT_STREQ(storage[1], "bbbb") << c.name;
    EXPECT_STREQ(storage[3], "ddd") << c.name;
    EXPECT_EQ(form.position, 0 * 256 + 1) << c.name;
    platform::memoryBackend().clear();
  }
}

// The click ends the first call with the position still in field 0. The second call finds the
// field under the click and starts at its first cell: 'k' replaces the first 'd' although the
// click was on the third.
TEST_F(FormTest, ClickMovesToTheFieldOnTheNextCall) {
  withMouse();
  click(8, 5);  // field 3 (columns 6..8 on screen row 5)
  formedit(&form);
  EXPECT_EQ(lastkey, MouseClick);
  EXPECT_EQ(form.position / 256, 0);
  keys("k");
  key(KeyEsc);
  formedit(&form);
  EXPECT_STREQ(storage[3], "kdd");
  // A click on a shown-only field or beside the fields changes nothing.
  flags[4] = FieldShowOnly;
  form.position = 0;
  click(12, 5);
  formedit(&form);
  keys("m");
  key(KeyEsc);
  formedit(&form);
  EXPECT_STREQ(storage[0], "maaa");
}

TEST_F(FormTest, FormAtTheCursorIsLeftAtItsEnds) {
  // No rows or columns: Down past the last field and Up before the first
  // leave the form for the caller.
  Form f{2, texts, nullptr, nullptr, lengths, flags, &attribute, nullptr, 1 * 256};
  // Without rows and columns the form lies at the cursor, so the cursor is put back before each
  // run.
  platform::conio::gotoXY(3, 3);
  key(KeyTab);
  formedit(&f);
  EXPECT_EQ(lastkey, KeyDown);
  EXPECT_EQ(f.position, 0);
  platform::conio::gotoXY(3, 3);
  key(KeyShiftTab);
  formedit(&f);
  EXPECT_EQ(lastkey, KeyUp);
  // The run began in field 0, the position stored by the run before. Leaving upwards stores the
  // last field, so the next call would enter the form from its end.
  EXPECT_EQ(f.position, 1 * 256 + 0);
  platform::conio::gotoXY(3, 3);
  f.position = 0;
  key(KeyLeft);
  formedit(&f);
  EXPECT_EQ(lastkey, KeyUp);
  // Leaving with Left stores 255 as the place in the last field, where Shift+Tab stored 0.
  EXPECT_EQ(f.position, 1 * 256 + 255);
  platform::conio::gotoXY(3, 3);
  f.position = 0;
  key(KeyDown);
  formedit(&f);
  EXPECT_EQ(lastkey, KeyDown) << "without rows Down simply leaves";
  EXPECT_EQ(f.position, 0);
}

TEST_F(FormTest, StartSwitchesInsertModeOff) {
  insertMode = true;
  key(KeyEsc);
  formedit(&form);
  EXPECT_FALSE(insertMode);
  EXPECT_EQ(screenState.cursorState, 1);
}

}  // namespace
