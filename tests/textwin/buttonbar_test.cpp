// Button bars: layout, drawing, and the events they turn into button codes.

#include "textwin/buttonbar.h"

#include <cstring>

#include "platform/conio.h"
#include "toolkit_fixture.h"

namespace {

// A framed window at columns 1..54, rows 1..12: inner area columns 2..53
// (52 wide), rows 2..11. Window column c is screen column c + 1.
class ButtonBarTest : public ToolkitTest {
 protected:
  // The base class sets up first and the window is opened after it; TearDown goes the other way
  // round.
  void SetUp() override {
    ToolkitTest::SetUp();
    w = wnopen(1, 1, 54, 12, 0x0102, 0x30, 0x30, nullptr);
  }
  void TearDown() override {
    wnclose(w, nullptr);
    ToolkitTest::TearDown();
  }
  Window w = nullptr;

  // The main screen's function-key bar, on window row 8.
  char about[12] = " About: F1 ", city[11] = " City: F4 ", zone[11] = " Zone: F5 ",
       exitLabel[12] = " Exit: Esc ";
  // The labels point to writable arrays because drawing can change the text: in monochrome the
  // outer blanks are replaced by brackets.
  char* mainLabels[4] = {about, city, zone, exitLabel};
  uint16_t mainCodes[4] = {KeyF1, KeyF4, KeyF5, KeyEsc};
  // Zero leaves the column to bardraw, which stores the computed one here. A column set beforehand
  // is kept, as the monochrome test shows.
  uint8_t mainColumns[4] = {0, 0, 0, 0};
  uint8_t mainRows[4] = {8, 8, 8, 8};
  // The second value is the selected button, counted from 1. This bar has 0, no selection cursor,
  // while abcBar starts on its first button.
  ButtonBar mainBar{4, 0, 3, mainCodes, mainColumns, mainRows, mainLabels, nullptr};

  // Three lettered buttons with a selection cursor, on window row 3.
  char alpha[9] = " ~Alpha ", beta[8] = " ~Beta ", gamma[9] = " ~Gamma ";
  char* abcLabels[3] = {alpha, beta, gamma};
  uint16_t abcCodes[3] = {'A', 'B', 'C'};
  uint8_t abcColumns[3] = {0, 0, 0};
  uint8_t abcRows[3] = {3, 3, 3};
  ButtonBar abcBar{3, 1, 3, abcCodes, abcColumns, abcRows, abcLabels, nullptr};

  // Attribute of the first cell of button i (0-based) of a bar.
  static uint8_t buttonAttr(const ButtonBar& bar, int i) {
    // Works only after bardraw has filled in the columns. Note that i counts from 0 but the bar's
    // selection from 1, so the button selected as 2 is i = 1 here.
    return attrAt(bar.columns[i] + 1, bar.rows[i] + 1);
  }
};

TEST_F(ButtonBarTest, LabelWidth) {
  // The tilde marks the hot letter and takes no cell, so 8 characters give 7. The second argument
  // adds one cell for the shadow. An absent label has width 0 even with a shadow.
  EXPECT_EQ(barlabelwidth(" ~Setup ", 0), 7);
  EXPECT_EQ(barlabelwidth(" ~Setup ", 1), 8);
  EXPECT_EQ(barlabelwidth(" Exit: Esc ", 1), 12);
  EXPECT_EQ(barlabelwidth(nullptr, 1), 0);
}

TEST_F(ButtonBarTest, LaysOutAndDrawsTheMainBar) {
  bardraw(&mainBar, w);
  // The buttons take 12 + 11 + 11 + 12 = 46 of the 52 cells. Of the 6 free ones, 3 go between the
  // buttons, 1 to the left end and 2 to the right, so the first button starts at 2 and the next at
  // 2 + 12 + 1 = 15.
  const uint8_t columns[4] = {2, 15, 27, 39};
  EXPECT_EQ(0, std::memcmp(mainColumns, columns, 4));
  EXPECT_EQ(cells(3, 9, 51), " About: F1 \xdc  City: F4 \xdc  Zone: F5 \xdc  Exit: Esc \xdc  ");
  // The lower shadow is as wide as the label but lies one cell further right, hence the blank in
  // front.
  EXPECT_EQ(cells(3, 10, 13), " " + std::string(11, '\xdf') + " ");
  EXPECT_EQ(attrAt(3, 9), colourScheme[26]);
  // Only the foreground half of the attribute is compared.
  EXPECT_EQ(attrAt(14, 9) & 0x0F, colourScheme[32] & 0x0F) << "half-block shadow";
  EXPECT_EQ(windowStack.current, w);
}

TEST_F(ButtonBarTest, AbsentButtonsTakeNoRoom) {
  // A null label drops the button from the layout but keeps its slot, so the others keep their
  // indexes and codes.
  mainLabels[1] = nullptr;
  bardraw(&mainBar, w);
  // Three buttons of 12 + 11 + 12 cells: free 17, gap 5, first column 4.
  EXPECT_EQ(mainColumns[0], 4);
  // 4 + 12 + 5 = 21, and from there 21 + 11 + 5 = 37.
  EXPECT_EQ(mainColumns[2], 21);
  EXPECT_EQ(mainColumns[3], 37);
}

TEST_F(ButtonBarTest, RowsDefaultToOneButtonPerRow) {
  // A row of 0 means not set; bardraw writes the chosen row back into this array.
  uint8_t rows[3] = {0, 0, 0};
  abcBar.rows = rows;
  bardraw(&abcBar, w);
  EXPECT_EQ(rows[0], 1);
  EXPECT_EQ(rows[1], 2);
  EXPECT_EQ(rows[2], 3);
}

TEST_F(ButtonBarTest, LettersSelectTheirButton) {
  bardraw(&abcBar, w);
  for (uint16_t typed : {uint16_t('b'), uint16_t('B'), uint16_t(304) /* Alt+B */}) {
    // Reset on each pass, so that every form of the key has to move the selection from Alpha to
    // Beta again.
    abcBar.selected = 1;
    uint16_t code = typed;
    EXPECT_EQ(barevent(&code, &abcBar, w), 'B') << typed;
    EXPECT_EQ(code, 'B') << typed;
    EXPECT_EQ(abcBar.selected, 2) << typed;
    EXPECT_EQ(buttonAttr(abcBar, 1), colourScheme[29]);
    EXPECT_EQ(buttonAttr(abcBar, 0), colourScheme[26]);
  }
}

TEST_F(ButtonBarTest, SelectionCursorMovesAndEnterChooses) {
  bardraw(&abcBar, w);
  abcBar.selected = 2;
  struct Step {
    uint16_t key;
    uint16_t code;  // the code afterwards
    uint16_t result;
    int selected;
  } steps[] = {
      {KeyTab, KeyTab, 0, 3},   {KeyTab, KeyTab, 0, 1},   {KeyShiftTab, KeyShiftTab, 0, 3},
      {KeyLeft, KeyLeft, 0, 2}, {KeyDown, KeyDown, 0, 3}, {KeyEnter, 'C', 'C', 3},
      {'x', 'x', 0, 3},
  };
  // The steps build on each other, starting from button 2. Tab goes to 3 and then wraps to 1, and
  // Shift+Tab wraps back to 3. Moving the cursor returns 0 and leaves the code alone; only Enter
  // replaces it, with the code of the selected button.
  for (const Step& s : steps) {
    uint16_t code = s.key;
    EXPECT_EQ(barevent(&code, &abcBar, w), s.result) << s.key;
    EXPECT_EQ(code, s.code) << s.key;
    EXPECT_EQ(abcBar.selected, s.selected) << s.key;
  }
  EXPECT_EQ(buttonAttr(abcBar, 2), colourScheme[29]);
}

TEST_F(ButtonBarTest, FunctionKeyHighlightsItsButtonWithoutSelection) {
  bardraw(&mainBar, w);
  uint16_t code = KeyF4;
  EXPECT_EQ(barevent(&code, &mainBar, w), KeyF4);
  EXPECT_EQ(code, KeyF4);
  // The highlight moves to the button although the selection stays at 0.
  EXPECT_EQ(mainBar.selected, 0);
  EXPECT_EQ(buttonAttr(mainBar, 1), colourScheme[29]);
  EXPECT_EQ(buttonAttr(mainBar, 0), colourScheme[26]);
  code = 'z';
  EXPECT_EQ(barevent(&code, &mainBar, w), 0);
  EXPECT_EQ(code, 'z');
  // The first button is found like any other.
  code = KeyF1;
  EXPECT_EQ(barevent(&code, &mainBar, w), KeyF1);
  EXPECT_EQ(buttonAttr(mainBar, 0), colourScheme[29]);
}

TEST_F(ButtonBarTest, ClicksChooseTheButtonUnderThePointer) {
  bardraw(&abcBar, w);
  // The shown text " Beta " covers left to left + 5, and the shadow cell at left + 6 still belongs
  // to the button.
  const int left = abcColumns[1] + 1;  // screen column of " ~Beta "
  struct Case {
    int col;
    uint16_t code;
  } cases[] = {
      {left, 'B'},
      {left + 5, 'B'},
      {left + 6, 'B'} /* the cell after the shown text */,
      {left + 7, MouseClick},
      {left - 1, MouseClick},
  };
  for (const Case& c : cases) {
    // The code says only that there was a click; the place is read from mousePointer, in screen
    // coordinates. Row 4 is window row 3.
    mousePointer.col = static_cast<uint8_t>(c.col);
    mousePointer.row = 4;
    uint16_t code = MouseClick;
    barevent(&code, &abcBar, w);
    EXPECT_EQ(code, c.code) << "column " << c.col;
  }
  mousePointer.col = static_cast<uint8_t>(left);
  // The shadow under the button is drawn in this row, but it does not take clicks.
  mousePointer.row = 5;  // the row below
  uint16_t code = MouseClick;
  barevent(&code, &abcBar, w);
  EXPECT_EQ(code, MouseClick);
}

TEST_F(ButtonBarTest, IgnoredCodesPassUntouched) {
  // The list ends with 0. Without it both keys would act on this bar: Tab moves the cursor and b
  // chooses Beta.
  const uint16_t ignored[] = {KeyTab, 'b', 0};
  abcBar.ignoredCodes = ignored;
  bardraw(&abcBar, w);
  const std::string before = platform::display().attrRow(3);
  for (uint16_t key : {KeyTab, uint16_t('b')}) {
    uint16_t code = key;
    EXPECT_EQ(barevent(&code, &abcBar, w), 0);
    EXPECT_EQ(code, key);
    EXPECT_EQ(abcBar.selected, 1);
  }
  EXPECT_EQ(platform::display().attrRow(3), before);
}

TEST_F(ButtonBarTest, MonochromeBracketsTheLabels) {
  vidinit(1, 7 + 16);
  char setup[] = " ~Setup ";
  char* labels[1] = {setup};
  uint16_t codes[1] = {'S'};
  uint8_t columns[1] = {5}, rows[1] = {2};
  ButtonBar bar{1, 0, 3, codes, columns, rows, labels, nullptr};
  // The brackets are written into the label itself, so the second pass makes sure that drawing
  // again adds no further ones.
  for (int pass = 0; pass < 2; ++pass) {
    bardraw(&bar, w);
    EXPECT_STREQ(setup, "[~Setup]");
    EXPECT_EQ(cells(6, 3, 7), "[Setup]");
    EXPECT_EQ(attrAt(7, 3), colourScheme[30]) << "hot letter";
    EXPECT_EQ(attrAt(6, 3), colourScheme[26]);
  }
}

TEST_F(ButtonBarTest, SleepingWindowIsDrawnInItsImage) {
  wnsleep(w, nullptr);
  // Drawing must neither wake the window nor make it current; the bar appears once wnawake shows
  // the stored image.
  bardraw(&mainBar, w);
  EXPECT_EQ(row(9), std::string(80, ' ')) << "nothing on the screen";
  EXPECT_EQ(w->visible, 0);
  EXPECT_EQ(windowStack.current, nullptr);
  wnawake(w, 0, 0);
  EXPECT_EQ(cells(3, 9, 11), " About: F1 ");
}

TEST_F(ButtonBarTest, RestoresTheCursorOfTheCurrentWindow) {
  Window other = wnopen(60, 15, 75, 20, 0x0101, 0x1F, 0x1F, nullptr);
  platform::conio::gotoXY(4, 2);
  bardraw(&mainBar, w);
  EXPECT_EQ(windowStack.current, other);
  // gotoXY counts within the window, whose first inner cell is 61, 16 on the screen, so column 4,
  // row 2 is 64, 17. Drawing in w has to bring the cursor back there.
  EXPECT_EQ(cursorCol(), 61 + 3);
  EXPECT_EQ(cursorRow(), 16 + 1);
  wnclose(other, w);
}

TEST_F(ButtonBarTest, RegisteredBarTurnsEventsIntoCodes) {
  withMouse();
  bardraw(&abcBar, w);
  // Once registered, the bar is applied inside evget, with no call of barevent here. After
  // hkrelease the typed letter comes through unchanged.
  int slot = hkregister(w, &abcBar, nullptr);
  ASSERT_EQ(slot, 0);
  key('c');
  EXPECT_EQ(evget(), 'C');
  click(abcColumns[0] + 2, 4);
  EXPECT_EQ(evget(), 'A');
  hkrelease(slot);
  key('c');
  EXPECT_EQ(evget(), 'c');
}

}  // namespace
