// Keys, the mouse driver calls, handler slots and the scroll bar.

#include "textwin/event.h"

#include "platform/mouse.h"
#include "textwin/draw.h"
#include "toolkit_fixture.h"

namespace {

using EventTest = ToolkitTest;

// The Alt codes are 256 plus the key's scan code: S has scan code 31, so 287 gives 'S'. Codes
// between the letter rows, such as 282 and 295, give a blank, while 271, 307 and 386, just outside
// the ranges, give 0. So does the plain character 'S', which has no 256 added.
TEST_F(EventTest, AltLetterTable) {
  struct Case {
    uint16_t code;
    int letter;
  } cases[] = {
      {287, 'S'}, {272, 'Q'}, {281, 'P'}, {282, ' '}, {286, 'A'}, {294, 'L'},
      {295, ' '}, {300, 'Z'}, {306, 'M'}, {376, '1'}, {384, '9'}, {385, '0'},
      {271, 0},   {307, 0},   {386, 0},   {'S', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(altletter(c.code), c.letter) << c.code;
}

// A key that carries a character is reported by that character, whatever its scan code. F4 has
// character 0, so its scan code decides. The fourth poll finds the queue empty and returns 0
// instead of waiting.
TEST_F(EventTest, KbpollGivesCharacterOrScanCode) {
  platform::memoryBackend().pushKey('a', 0x1E);
  platform::memoryBackend().pushKey(0, 0x3E);  // F4
  platform::memoryBackend().pushKey(13, 0x1C);
  EXPECT_EQ(kbpoll(), 'a');
  EXPECT_EQ(kbpoll(), KeyF4);
  EXPECT_EQ(kbpoll(), KeyEnter);
  EXPECT_EQ(kbpoll(), 0);
}

// The order matters: the first calls run before setInstalled and show that function 0 then returns
// 0 and leaves mouseFlag at 0. Everything after relies on the driver being present.
TEST_F(EventTest, MsdriverFunctions) {
  EXPECT_EQ(msdriver(0), 0) << "no mouse installed";
  EXPECT_EQ(screenState.mouseFlag, 0);
  EXPECT_EQ(mspoll(), 0);

  platform::mouseDriver().setInstalled(true);
  EXPECT_EQ(msdriver(0), 3);
  EXPECT_EQ(screenState.mouseFlag, 3);
  msdriver(1);
  EXPECT_EQ(screenState.mouseFlag, 1);
  EXPECT_TRUE(platform::mouseDriver().shown());
  msdriver(2);
  EXPECT_EQ(screenState.mouseFlag, 0);
  EXPECT_FALSE(platform::mouseDriver().shown());
  for (int fn : {4, 5, 6, 7, 11, 99}) EXPECT_EQ(msdriver(fn), 0) << fn;

  press(12, 7);
  EXPECT_EQ(msdriver(3), 1);
  EXPECT_EQ(mousePointer.col, 12);
  EXPECT_EQ(mousePointer.row, 7);
  // Columns count from 1 and x counts in steps of 8 from 0, so column 12 gives (12 - 1) * 8 = 88.
  EXPECT_EQ(mousePointer.x, 11 * 8);
  release(20, 9);
  EXPECT_EQ(msdriver(8), 1);
  EXPECT_EQ(mousePointer.col, 20) << "position of the last release";
  EXPECT_EQ(msdriver(8), 0) << "the query resets the count";
}

TEST_F(EventTest, MspollReleasesBeforeHeldButtons) {
  withMouse();
  click(5, 5);
  rightClick(6, 6);
  // The queued clicks are pumped in before the first poll, so both releases are waiting when
  // mspoll looks. It reports the left one, then the right one, then 0 because no button is down
  // any more.
  for (int i = 0; i < 4; ++i) platform::pumpInput(0);
  EXPECT_EQ(mspoll(), MouseClick);
  EXPECT_EQ(mspoll(), MouseRightUp);
  EXPECT_EQ(mspoll(), 0);

  press(5, 5);
  platform::pumpInput(0);
  EXPECT_EQ(mspoll(), MouseLeftHeld);
  mouse(5, 5, 2, true, false, false);  // middle as well: several buttons
  platform::pumpInput(0);
  EXPECT_EQ(mspoll(), 0);
}

// After the function number come left, top, right and bottom. Moving to (50, 20) with limits
// 10..20 and 5..8 stops at (20, 8). The second call widens the limits to the whole screen, and the
// same move then arrives unchanged.
TEST_F(EventTest, MslimitKeepsThePointerInTheRectangle) {
  withMouse();
  mslimit(7, 10, 5, 20, 8);
  dragTo(50, 20);
  msdriver(3);
  EXPECT_EQ(mousePointer.col, 20);
  EXPECT_EQ(mousePointer.row, 8);
  mslimit(7, 1, 1, 80, 25);
  dragTo(50, 20);
  msdriver(3);
  EXPECT_EQ(mousePointer.col, 50);
  EXPECT_EQ(mousePointer.row, 20);
}

// There are eight slots, and registering takes the lowest free one, even when its three arguments
// are null. With the table full the result is -1; after slot 3 is released, the next registration
// gets 3 again.
TEST_F(EventTest, HandlerSlots) {
  for (int i = 0; i < 8; ++i) EXPECT_EQ(hkregister(nullptr, nullptr, nullptr), i);
  EXPECT_EQ(hkregister(nullptr, nullptr, nullptr), -1);
  hkrelease(3);
  EXPECT_EQ(hkregister(nullptr, nullptr, nullptr), 3);
}

TEST_F(EventTest, WordfindInZeroTerminatedList) {
  const uint16_t list[] = {9, 13, 318, 0};
  EXPECT_EQ(wordfind(list, 318), &list[2]);
  EXPECT_EQ(wordfind(list, 27), nullptr);
  // The 0 at the end is a terminator, not an entry, so looking for 0 finds nothing.
  EXPECT_EQ(wordfind(list, 0), nullptr);
  EXPECT_EQ(wordfind(nullptr, 9), nullptr);
}

// Handlers see the code as the previous slot left it, in slot order; a
// handler that turns a code into 0 consumes it.
std::string handlerLog;
// Turns 'a' into 'b', so that the log shows whether the next slot gets the changed code or the one
// that was read.
uint16_t doubleA(uint16_t code) {
  handlerLog += "1:" + std::to_string(code) + " ";
  return code == 'a' ? 'b' : code;
}
uint16_t eatB(uint16_t code) {
  handlerLog += "2:" + std::to_string(code) + " ";
  return code == 'b' ? 0 : code;
}

TEST_F(EventTest, EvgetOffersCodesToSlotsInOrder) {
  handlerLog.clear();
  hkregister(nullptr, nullptr, doubleA);
  hkregister(nullptr, nullptr, eatB);
  keys("ac");
  EXPECT_EQ(evget(), 'c');
  // 'a' (97) leaves slot 1 as 98, and slot 2 turns that into 0, so evget reads on. 'c' (99) passes
  // both slots unchanged and is returned.
  EXPECT_EQ(handlerLog, "1:97 2:98 1:99 2:99 ");

  handlerLog.clear();
  dispatchMask = MaskNoFunctions;
  keys("a");
  EXPECT_EQ(evget(), 'a');
  EXPECT_EQ(handlerLog, "");
  // Replaces the first mask, so this one is tested by itself. An empty log shows that neither
  // handler ran, and 'a' coming back unchanged agrees with that.
  dispatchMask = MaskSkipSlots;
  keys("a");
  EXPECT_EQ(evget(), 'a');
  EXPECT_EQ(handlerLog, "");
}

TEST_F(EventTest, HeldButtonKeepsEvgetPollingUntilRelease) {
  withMouse();
  press(5, 5);
  // The release has to come from the idle hook, because evget does not return while the button is
  // down. The count of 30 pumps shows that it kept polling until then.
  whenIdle = [this] {
    if (idlePumps == 30) release(5, 5);
  };
  EXPECT_EQ(evget(), MouseClick);
  EXPECT_GE(idlePumps, 30);
}

TEST_F(EventTest, EvgetRestoresTheCurrentWindow) {
  Window w = wnopen(10, 5, 30, 10, 0x0101, 0x1F, 0x1F, nullptr);
  hkregister(nullptr, nullptr, doubleA);
  keys("x");
  evget();
  // The slot is registered without a window, and running its handler must leave the caller's
  // window current.
  EXPECT_EQ(windowStack.current, w);
  wnclose(w, nullptr);
}

// A framed window at columns 10..30, rows 5..16 with a scroll bar: inner
// rows 6..15, the bar in column 30 with the arrows on rows 6 and 15 and the
// track on rows 7..14.
class ScrollBarTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    withMouse();
    w = wnopen(10, 5, 30, 16, 0x0902, 0x1F, 0x1F, nullptr);
    // Code 0 carries no event; the call just draws the bar, which the tests below expect to find
    // with its thumb on row 7.
    scrollbar(0);
    scrollbar(KeyEsc);  // a key stops any auto-repeat an earlier test left running
  }
  void TearDown() override {
    wnclose(w, nullptr);
    ToolkitTest::TearDown();
  }
  // Reads the bar off the screen from top to bottom as ten characters: arrow, eight track cells,
  // arrow.
  static std::string bar() {
    std::string s;
    for (int r = 6; r <= 15; ++r) s += static_cast<char>(charAt(30, r));
    return s;
  }
  // Builds the string bar() should give. The row is a screen row from 7 to 14; a row outside that
  // range would give a track without a thumb.
  static std::string barWithThumbAt(int row) {
    std::string s = "\x1e";
    for (int r = 7; r <= 14; ++r) s += r == row ? '\xfe' : '\xb1';
    return s + "\x1f";
  }
  Window w = nullptr;
};

TEST_F(ScrollBarTest, DrawsArrowsTrackAndThumb) {
  EXPECT_EQ(bar(), barWithThumbAt(7));
  EXPECT_EQ(attrAt(30, 6), colourScheme[41]);
  EXPECT_EQ(attrAt(30, 8), colourScheme[39]);
  EXPECT_EQ(attrAt(30, 7), colourScheme[40]);
  // The thumb stands on row 7 + vScrollPos, so 4 puts it on row 11. The eight track rows allow
  // positions 0 to 7, and 40 is therefore cut to 7, which is also written back to the window.
  w->vScrollPos = 4;
  EXPECT_EQ(scrollbar(0), 0);
  EXPECT_EQ(bar(), barWithThumbAt(11));
  w->vScrollPos = 40;  // clamped to the track
  scrollbar(0);
  EXPECT_EQ(bar(), barWithThumbAt(14));
  EXPECT_EQ(w->vScrollPos, 7);
  EXPECT_EQ(windowStack.current, w);
}

TEST_F(ScrollBarTest, ClicksBecomeScrollKeys) {
  w->vScrollPos = 3;  // thumb on row 10
  scrollbar(0);
  struct Case {
    int row;
    uint16_t code;
  } cases[] = {{6, KeyUp}, {15, KeyDown}, {8, KeyPgUp}, {12, KeyPgDn}};
  // Rows 6 and 15 are the arrows, row 8 lies above the thumb and row 12 below it. Returning these
  // codes does not move the thumb, so it is still on row 10 for the next case.
  for (const Case& c : cases) {
    click(30, c.row);
    EXPECT_EQ(evget(), c.code) << "row " << c.row;
  }
  // Pressing on the thumb starts a drag; let go in place it is a drag to
  // where the thumb was. A click beside the bar passes.
  click(30, 10);
  EXPECT_EQ(evget(), EvThumbDragged);
  EXPECT_EQ(w->vScrollPos, 3);
  click(29, 6);
  EXPECT_EQ(evget(), MouseClick);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeats) {
  press(30, 6);
  EXPECT_EQ(evget(), KeyUp);
  EXPECT_EQ(idlePumps, 10) << "the first repeat comes after 10 ticks";
  for (int i = 0; i < 3; ++i) {
    idlePumps = 0;
    EXPECT_EQ(evget(), KeyUp);
    EXPECT_EQ(idlePumps, 2) << "further repeats every second tick";
  }
  // A key in between stops the repeat: the next hold waits 10 ticks again.
  release(30, 6);
  // One more KeyUp arrives after the release is queued, and it is read off here before the key
  // goes in.
  EXPECT_EQ(evget(), KeyUp);
  key('k');
  EXPECT_EQ(evget(), 'k');
  press(30, 15);
  idlePumps = 0;
  EXPECT_EQ(evget(), KeyDown);
  EXPECT_EQ(idlePumps, 10);
}

// The whole gesture comes back from evget as one code. The thumb goes from row 7 to row 14, and 14
// - 7 gives the position 7.
TEST_F(ScrollBarTest, DraggingTheThumb) {
  press(30, 7);
  dragTo(30, 9);
  dragTo(30, 11);
  dragTo(30, 22);  // held to the track's last row
  release(30, 22);
  EXPECT_EQ(evget(), EvThumbDragged);
  EXPECT_EQ(w->vScrollPos, 7);
  EXPECT_EQ(w->vScrollDrawn, 7);
  EXPECT_EQ(bar(), barWithThumbAt(14));
  EXPECT_EQ(msdriver(8), 0) << "the release was read";
  dragTo(70, 20);
  msdriver(3);
  EXPECT_EQ(mousePointer.col, 70) << "the pointer is free again";
  EXPECT_EQ(mousePointer.row, 20);
}

TEST_F(ScrollBarTest, SlotWindowsRunTheirBarsUnlessMasked) {
  // The caller's window has no bar; the bar of the slot's window answers.
  Window other = wnopen(40, 5, 60, 12, 0x0101, 0x1F, 0x1F, nullptr);
  // The window is registered without a handler; that is enough for evget to run its scroll bar.
  hkregister(w, nullptr, nullptr);
  click(30, 15);
  EXPECT_EQ(evget(), KeyDown);
  dispatchMask = MaskNoSlotScroll;
  click(30, 15);
  EXPECT_EQ(evget(), MouseClick);
  // The bar ran in the slot's window, yet the caller's window is current again afterwards.
  EXPECT_EQ(windowStack.current, other);
  wnclose(other, w);
}

TEST_F(ScrollBarTest, SmallWindowHasNoWorkingBar) {
  Window small = wnopen(40, 5, 60, 10, 0x0902, 0x1F, 0x1F, nullptr);  // inner rows 6..9
  // A working bar returns 0 for code 0 as well, so the result proves little. The frame character
  // still standing in column 60, and the click passing through as MouseClick, show that no bar is
  // there.
  EXPECT_EQ(scrollbar(0), 0);
  EXPECT_EQ(charAt(60, 6), 186) << "frame untouched";
  click(60, 6);
  EXPECT_EQ(evget(), MouseClick);
  wnclose(small, w);
}

}  // namespace
