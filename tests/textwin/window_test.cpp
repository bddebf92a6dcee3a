// The window stack: saved cells and shadows, nesting, children, placement,
// titles, sleep and wake, and the fatal exit for a corrupt record.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/conio.h"
#include "platform/display.h"
#include "screen_fixture.h"
#include "textwin/draw.h"

namespace {

class Windows : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    windowStack.shadowSize = 1;
  }
};

TEST_F(Windows, Wnopen2SavesAndRestoresEveryCellIncludingTheShadow) {
  pattern();
  const auto before = snapshot();
  platform::conio::gotoXY(5, 2);
  Window w = wnopen2(52, 19, kBoxDouble, 0, 1, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->kind, kWindowPopup);
  // 54 x 21 cells: columns 5-58, rows 2-22.
  EXPECT_EQ(text(2, 5, 5), "\xC9");
  EXPECT_EQ(text(2, 58, 58), "\xBB");
  EXPECT_EQ(text(22, 5, 5), "\xC8");
  EXPECT_EQ(text(22, 58, 58), "\xBC");
  EXPECT_EQ(text(12, 6, 57), std::string(52, ' '));
  EXPECT_EQ(attrs(12, 5, 59, {{0x3F, 'F'}, {0x30, 'b'}, {0x08, 's'}}),
            "F" + std::string(52, 'b') + "Fs");
  // The shadow keeps the characters under it; the corner beyond it is untouched.
  for (int c = 6; c <= 59; ++c)
    EXPECT_EQ(text(23, c, c)[0], static_cast<char>(before[(22 * 80 + c - 1) * 2])) << c;
  EXPECT_EQ(attrs(23, 5, 60, {{0x08, 's'}}).substr(1, 54), std::string(54, 's'));
  EXPECT_EQ(platform::display().attrAt(22, 4), before[(22 * 80 + 4) * 2 + 1]);
  EXPECT_EQ(platform::display().attrAt(1, 58), before[(1 * 80 + 58) * 2 + 1]);
  for (int r = 2; r <= 22; ++r)
    EXPECT_EQ(text(r + 1, 59, 59)[0], static_cast<char>(before[(r * 80 + 58) * 2])) << r;

  wnclose(w, w->link);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(windowStack.current, nullptr);
}

TEST_F(Windows, WindowAtTheScreenEdgeRestoresTheCellsOnTheScreen) {
  // Its shadow rectangle would reach column 81 and row 26: what lies on the
  // screen is saved and restored all the same.
  pattern();
  const auto before = snapshot();
  Window w = wnopen(70, 20, 80, 25, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  EXPECT_EQ(text(20, 70, 70), "\xDA");
  EXPECT_EQ(text(25, 70, 70), "\xC0");
  wnclose(w, nullptr);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Windows, NestedWindowsRestoreInReverseOrder) {
  pattern();
  const auto bare = snapshot();
  Window a = wnopen(10, 5, 40, 15, kWnSave | kBoxSingle, 0x1F, 0x17, " A ");
  wnputs("inside A", 1, 1, 0, 0x17);
  const auto withA = snapshot();
  Window b = wnopen(30, 10, 60, 20, kWnSave | kBoxDouble, 0x4F, 0x47, " B ");
  EXPECT_EQ(windowStack.head, b);
  EXPECT_EQ(b->link, a);
  EXPECT_EQ(text(10, 30, 30), "\xC9");
  wnclose(b, a);
  EXPECT_EQ(snapshot(), withA);
  EXPECT_EQ(windowStack.current, a);
  EXPECT_EQ(windowStack.head, a);
  wnclose(a, nullptr);
  EXPECT_EQ(snapshot(), bare);
  EXPECT_EQ(windowStack.head, nullptr);
}

TEST_F(Windows, ClosingAMiddleWindowUnlinksItFromTheStack) {
  Window a = wnopen(1, 1, 10, 5, kWnSave, 0, 0x07, nullptr);
  Window b = wnopen(2, 2, 11, 6, kWnSave, 0, 0x07, nullptr);
  Window c = wnopen(3, 3, 12, 7, kWnSave, 0, 0x07, nullptr);
  wnclose(b, c);
  EXPECT_EQ(windowStack.head, c);
  EXPECT_EQ(c->link, a);
  EXPECT_EQ(windowStack.current, c);
  // Next equal to the closed window itself: the bare screen becomes current.
  wnclose(c, c);
  EXPECT_EQ(windowStack.current, nullptr);
  EXPECT_EQ(windowStack.head, a);
  wnclose(a, nullptr);
}

TEST_F(Windows, ChildCoordinatesAreRelativeToTheParentsInnerArea) {
  pattern();
  Window parent = wnopen(10, 5, 40, 15, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  const auto withParent = snapshot();
  Window child = wnopen(2, 2, 10, 6, kWnSave | kWnChild | kBoxSingle, 0x2F, 0x27, nullptr);
  EXPECT_EQ(child->kind, kWindowChild);
  EXPECT_EQ(child->link, parent);
  EXPECT_EQ(child->left, 2);  // stored as given
  // Parent's inner area starts at (11, 6): the child's frame is at (12, 7)-(20, 11).
  EXPECT_EQ(text(7, 12, 12), "\xDA");
  EXPECT_EQ(text(11, 20, 20), "\xD9");
  wnputs("X", 1, 1, 0, 0x27);
  EXPECT_EQ(text(8, 13, 13), "X");

  // Selecting the child again, from elsewhere, finds the same origin.
  wnselect(nullptr);
  wnselect(child);
  EXPECT_EQ(screenState.area.left, 13);
  EXPECT_EQ(screenState.area.top, 8);
  EXPECT_EQ(screenState.area.right, 19);
  EXPECT_EQ(screenState.area.bottom, 10);
  wnclose(child, child->link);
  EXPECT_EQ(snapshot(), withParent);
  EXPECT_EQ(windowStack.current, parent);
  EXPECT_EQ(windowStack.head, parent);  // a child never enters the stack
  wnclose(parent, nullptr);
}

TEST_F(Windows, Wnopen2PositionCodes) {
  windowStack.shadowSize = 0;
  struct Case {
    int position;
    int left, top;  // stored (a child's relative to the parent's inner area)
  };
  // Inner 10 x 3 framed: 12 x 5. Bare screen cursor at (7, 4): popups.
  for (const Case& c : {Case{0, 7, 4}, Case{1, 34, 10}, Case{2, 7, 10}, Case{3, 34, 4}}) {
    platform::conio::gotoXY(7, 4);
    Window w = wnopen2(10, 3, kBoxSingle, c.position, 1, nullptr);
    EXPECT_EQ(w->kind, kWindowPopup);
    EXPECT_EQ(w->left, c.left) << c.position;
    EXPECT_EQ(w->top, c.top) << c.position;
    wnclose(w, nullptr);
  }
  // Inside a window with a 38 x 16 inner area, cursor at (5, 3): children.
  Window parent = wnopen(11, 3, 50, 20, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  for (const Case& c : {Case{4, 5, 3}, Case{5, 13, 6}, Case{6, 5, 6}, Case{7, 13, 3}}) {
    wnselect(parent);
    platform::conio::gotoXY(5, 3);
    Window w = wnopen2(10, 3, kBoxSingle, c.position, 1, nullptr);
    EXPECT_EQ(w->kind, kWindowChild);
    EXPECT_EQ(w->link, parent);
    EXPECT_EQ(w->left, c.left) << c.position;
    EXPECT_EQ(w->top, c.top) << c.position;
    wnclose(w, parent);
  }
  wnclose(parent, nullptr);
}

TEST_F(Windows, Wnopen2MovesAWindowBackOntoTheScreen) {
  struct Case {
    uint8_t shadow;
    int cursorX, cursorY;
    int left, top, right, bottom;
  };
  for (const Case& c : {Case{1, 75, 23, 68, 20, 79, 24}, Case{0, 75, 23, 69, 21, 80, 25},
                        Case{1, 1, 1, 1, 1, 12, 5}}) {
    windowStack.shadowSize = c.shadow;
    wnselect(nullptr);
    platform::conio::gotoXY(c.cursorX, c.cursorY);
    Window w = wnopen2(10, 3, kBoxDouble, 0, 1, nullptr);
    EXPECT_EQ(w->left, c.left);
    EXPECT_EQ(w->top, c.top);
    EXPECT_EQ(w->right, c.right);
    EXPECT_EQ(w->bottom, c.bottom);
    wnclose(w, nullptr);
  }
  // A centred window taller than the room computes a row below 1: it becomes 1.
  Window w = wnopen2(10, 24, 0, 1, 0, nullptr);
  EXPECT_EQ(w->top, 1);
  EXPECT_EQ(w->bottom, 24);
  wnclose(w, nullptr);
}

TEST_F(Windows, TitlesAreCutToTheWidthAndCentredLeftOfMiddle) {
  Window w = wnopen(10, 5, 19, 8, kWnSave | kBoxSingle, 0x1F, 0x1E, "ABCDEFGHIJKLMN");
  EXPECT_EQ(text(5, 9, 20), " ABCDEFGHIJ ");
  EXPECT_EQ(attrs(5, 10, 19, {{0x1E, 't'}}), std::string(10, 't'));
  wnclose(w, nullptr);
  w = wnopen(10, 5, 19, 8, kWnSave | kBoxSingle, 0x1F, 0x1E, "ABC");  // 7 left over: 3 | 4
  EXPECT_EQ(text(5, 10, 19),
            "\xDA\xC4\xC4"
            "ABC"
            "\xC4\xC4\xC4\xBF");
  wnclose(w, nullptr);
  w = wnopen(10, 5, 19, 8, kWnSave | kBoxSingle, 0x1F, 0x1E, "");
  EXPECT_EQ(text(5, 10, 19), "\xDA" + std::string(8, '\xC4') + "\xBF");
  wnclose(w, nullptr);
}

TEST_F(Windows, SleepKeepsTheImageAndWakeBringsItBackOrElsewhere) {
  pattern();
  const auto bare = snapshot();
  Window w = wnopen(10, 5, 20, 10, kWnSave | kBoxDouble, 0x1F, 0x17, " S ");
  wnputs("Hi", 1, 1, 0, 0x1E);
  const auto awake = snapshot();

  EXPECT_EQ(wnsleep(w, nullptr), 0);
  EXPECT_EQ(snapshot(), bare);
  EXPECT_EQ(w->visible, 0);
  EXPECT_EQ(windowStack.head, nullptr);
  EXPECT_EQ(windowStack.current, nullptr);
  // Sleeping twice changes nothing.
  wnsleep(w, nullptr);
  EXPECT_EQ(snapshot(), bare);

  EXPECT_EQ(wnawake(w, 0, 0), 0);
  EXPECT_EQ(snapshot(), awake);
  EXPECT_EQ(windowStack.head, w);
  EXPECT_EQ(windowStack.current, w);

  wnsleep(w, nullptr);
  wnawake(w, 30, 12);  // moved, same size
  EXPECT_EQ(w->left, 30);
  EXPECT_EQ(w->top, 12);
  EXPECT_EQ(w->right, 40);
  EXPECT_EQ(w->bottom, 17);
  EXPECT_EQ(text(12, 30, 30), "\xC9");
  EXPECT_EQ(text(13, 31, 32), "Hi");
  EXPECT_EQ(text(5, 10, 20), platform::display().textRow(4).substr(9, 11));
  for (int r = 4; r < 10; ++r)  // the old place shows the background again
    for (int c = 9; c < 20; ++c)
      EXPECT_EQ(platform::display().charAt(r, c), bare[(r * 80 + c) * 2]) << r << "," << c;
  wnclose(w, nullptr);
  EXPECT_EQ(snapshot(), bare);
}

TEST_F(Windows, WindowWithoutSavingCannotSleepAndStaysOnClose) {
  Window w = wnopen(10, 5, 20, 10, kBoxSingle, 0x1F, 0x17, nullptr);
  const auto drawn = snapshot();
  EXPECT_EQ(wnsleep(w, nullptr), 0);
  EXPECT_EQ(w->visible, 1);
  EXPECT_EQ(windowStack.current, w);
  wnclose(w, nullptr);
  EXPECT_EQ(snapshot(), drawn);
}

TEST_F(Windows, SelectSavesAndRestoresCursorAndAttribute) {
  Window w = wnopen(10, 5, 30, 10, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  platform::conio::gotoXY(4, 3);
  attrset(0x4E);
  curset(0, 0);
  wnselect(nullptr);
  EXPECT_EQ(screenState.currentAttr, 0x07);
  EXPECT_EQ(screenState.cursorState, 1);
  wnselect(w);
  EXPECT_EQ(platform::conio::whereX(), 4);
  EXPECT_EQ(platform::conio::whereY(), 3);
  EXPECT_EQ(screenState.currentAttr, 0x4E);
  EXPECT_EQ(platform::conio::textAttr(), 0x4E);
  EXPECT_EQ(screenState.cursorState, 0);
  wnclose(w, nullptr);
}

// Prints the first two screen rows at exit, so a death test can read the
// fatal-error screen from the child's standard error.
void dumpScreenAtExit() {
  std::atexit([] {
    std::fprintf(stderr, "ROW1=[%s]\nROW2=[%s]\nATTR=%02X\n",
                 platform::display().textRow(0).substr(0, 30).c_str(),
                 platform::display().textRow(1).substr(0, 30).c_str(),
                 platform::display().attrAt(0, 0));
  });
}

TEST_F(Windows, CorruptRecordEndsTheProgramWithStatus99) {
  const std::string screen =
      "Fatal Error\\.\\.\\.Window Corrupt\nError Code = 99\n"
      "ROW1=\\[Fatal Error\\.\\.\\.Window Corrupt {2}\\]\n"
      "ROW2=\\[Error Code = 99 {15}\\]\nATTR=CF";
  Window w = wnopen(10, 5, 30, 10, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  w->bottom = 0;
  EXPECT_EXIT((dumpScreenAtExit(), wnselect(w)), testing::ExitedWithCode(99), screen);
  w->bottom = 10;
  w->right = 81;
  EXPECT_EXIT((dumpScreenAtExit(), wnselect(w)), testing::ExitedWithCode(99), screen);
  w->right = 30;
  wnclose(w, nullptr);
}

TEST_F(Windows, DamagedRectangleNeverCopiesOutsideTheSavedCells) {
  pattern();
  Window w = wnopen(10, 5, 30, 10, kWnSave | kBoxSingle, 0x1F, 0x17, nullptr);
  w->right = 60;  // still on the screen, but no longer the size that was saved
  EXPECT_EXIT(wnsleep(w, nullptr), testing::ExitedWithCode(99), "Window Corrupt");
  const auto drawn = snapshot();
  wnclose(w, nullptr);  // nothing fits to put back: the screen stays
  EXPECT_EQ(snapshot(), drawn);
}

TEST_F(Windows, OutOfMemoryScreen) {
  EXPECT_EXIT((dumpScreenAtExit(), fatalerr("wnopen", 1)), testing::ExitedWithCode(1),
              "Fatal Error\\.\\.\\.wnopen\nOut of Memory\n"
              "ROW1=\\[Fatal Error\\.\\.\\.wnopen {10}\\]\nROW2=\\[Out of Memory {17}\\]");
}

}  // namespace
