// The pick list: scrolling arithmetic, drawing, mouse and the hooks.

#include "textwin/picklist.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "toolkit_fixture.h"

namespace {

// 100 records "Rec 000 " .. "Rec 099 " of 8 bytes, in a list 10 wide and 16
// high with a double frame and a scroll bar, centred on the screen: the
// window covers columns 34..45 and rows 3..20, its inner area columns
// 35..44 and rows 4..19; the scroll bar is column 45 (arrows on rows 4 and
// 19, track rows 5..18).
class PickListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    for (int i = 0; i < 100; ++i) std::snprintf(items + i * 8, 9, "Rec %03d ", i);
    list.items = items;
    list.count = 100;
    list.mouseMode = 'Y';
    list.recordSize = 8;
    list.width = 10;
    list.height = 16;
    list.frame = 0x0802;
    list.position = 1;
    list.windowMode = 2;
    list.title = "Pick";
  }
  void TearDown() override {
    if (list.window) wnclose(list.window, nullptr);
    ToolkitTest::TearDown();
  }
  int run(uint16_t flags, std::initializer_list<uint16_t> codes) {
    for (uint16_t c : codes) key(c);
    lastkey = 0;
    return picklist(&list, flags);
  }
  // Text of inner row r of the list window.
  static std::string listRow(int r) { return cells(35, 3 + r, 10); }

  char items[100 * 8 + 1] = {};
  PickList list{};
};

TEST_F(PickListTest, ScrollingArithmetic) {
  struct Case {
    uint16_t count;
    uint16_t flags;
    uint16_t top, current;
    std::vector<uint16_t> keys;
    int expectTop, expectCurrent;
  } cases[] = {
      {100, PickSelect, 0, 15, {KeyDown}, 1, 16},
      {100, PickSelect, 84, 99, {KeyDown}, 85, 100},  // onto the end marker
      {100, PickSelect, 85, 100, {KeyDown}, 86, 100},
      {100, PickSelect, 86, 100, {KeyDown}, 86, 100},
      {100, PickSelect, 20, 30, {KeyUp}, 20, 29},
      {100, PickSelect, 20, 20, {KeyUp}, 19, 19},
      {100, PickSelect, 0, 5, {KeyPgUp}, 0, 0},
      {100, PickSelect, 20, 30, {KeyPgDn}, 36, 46},
      {100, PickSelect, 20, 30, {KeyHome}, 20, 20},
      {100, PickSelect, 20, 30, {KeyCtrlPgUp}, 20, 20},
      {100, PickSelect, 20, 22, {KeyEnd}, 20, 35},
      {100, PickSelect, 20, 30, {KeyCtrlHome}, 0, 0},
      {100, PickSelect, 0, 0, {KeyCtrlEnd}, 84, 99},
      {10, PickSelect, 0, 0, {KeyCtrlEnd}, 0, 9},
      {100, PickSelect | PickNoEnd, 84, 99, {KeyDown}, 85, 99},
      // Paging on past the end leaves the last record alone at the top.
      {100,
       PickSelect | PickNoEnd,
       0,
       0,
       {KeyEnd, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn},
       99,
       99},
      {0, PickSelect, 0, 0, {KeyDown, KeyEnd}, 0, 0},
      {100, 0, 0, 0, {KeyDown, KeyDown}, 2, 2},  // browse mode scrolls
      {100, 0, 50, 50, {KeyHome}, 0, 0},
      {100, 0, 0, 0, {KeyEnd}, 84, 99},
      {100, 0, 10, 10, {KeyUp}, 9, 9},
  };
  for (const Case& c : cases) {
    list.count = c.count;
    list.top = c.top;
    list.current = c.current;
    std::vector<uint16_t> keys = c.keys;
    for (uint16_t k : keys) key(k);
    key(KeyEsc);
    lastkey = 0;
    const int result = picklist(&list, c.flags);
    const std::string what = "from " + std::to_string(c.top) + "/" + std::to_string(c.current) +
                             " key " + std::to_string(keys[0]);
    EXPECT_EQ(list.top, c.expectTop) << what;
    EXPECT_EQ(list.current, c.expectCurrent) << what;
    EXPECT_EQ(result, c.expectCurrent) << what;
    EXPECT_EQ(lastkey, KeyEsc);
    EXPECT_EQ(list.window, nullptr) << "closed on return";
  }
  EXPECT_EQ(row(10), std::string(80, ' ')) << "the screen under the list is back";
}

TEST_F(PickListTest, DrawsRowsHighlightAndEndMarker) {
  list.windowMode = 1;  // keep the window open to look at it
  list.top = 90;
  list.current = 92;
  EXPECT_EQ(run(PickSelect, {KeyEnter}), 92);
  EXPECT_EQ(cells(34, 3, 12), "\xc9\xcd\xcd\xcdPick\xcd\xcd\xcd\xbb");
  EXPECT_EQ(listRow(1), "Rec 090   ");
  EXPECT_EQ(listRow(3), "Rec 092   ");
  EXPECT_EQ(listRow(10), "Rec 099   ");
  EXPECT_EQ(listRow(11), " ** END **");
  EXPECT_EQ(listRow(12), "          ");
  EXPECT_EQ(attrAt(35, 6), colourScheme[37]);
  EXPECT_EQ(attrAt(35, 5), colourScheme[34]);
  EXPECT_EQ(attrAt(34, 10), colourScheme[35]);
  EXPECT_EQ(attrAt(38, 3), colourScheme[36]);
  EXPECT_EQ(screenState.cursorState, 1) << "the caller's cursor is back";
}

// The stored schemes give the frame and the title one colour; a scheme that
// tells them apart shows which entry each one takes.
TEST_F(PickListTest, FrameAndTitleTakeTheirOwnEntries) {
  colourScheme[35] = 0x5E;
  colourScheme[36] = 0x4A;
  list.windowMode = 1;
  EXPECT_EQ(run(PickSelect, {KeyEnter}), 0);
  EXPECT_EQ(attrAt(34, 10), 0x5E) << "frame";
  EXPECT_EQ(attrAt(38, 3), 0x4A) << "title";
  EXPECT_EQ(colourScheme[9], builtinScheme[9]) << "the window entries are left as they were";
  EXPECT_EQ(colourScheme[10], builtinScheme[10]);
  EXPECT_EQ(colourScheme[11], builtinScheme[11]);
}

TEST_F(PickListTest, NarrowListCutsTheEndMarker) {
  list.windowMode = 1;
  list.width = 5;
  list.count = 0;
  EXPECT_EQ(run(PickSelect, {KeyEnter}), 0);
  // Inner area 5 wide: columns 38..42.
  EXPECT_EQ(cells(38, 4, 5), "** EN");
  EXPECT_EQ(cells(38, 5, 5), "     ");
}

TEST_F(PickListTest, WithoutEndMarker) {
  list.windowMode = 1;
  list.count = 3;
  list.current = 2;
  EXPECT_EQ(run(PickSelect | PickNoEnd, {KeyDown, KeyEnter}), 2);
  EXPECT_EQ(listRow(3), "Rec 002   ");
  EXPECT_EQ(listRow(4), "          ");
}

TEST_F(PickListTest, BrowseModeHasNoHighlight) {
  list.windowMode = 1;
  run(0, {KeyDown, KeyEnter});
  EXPECT_EQ(listRow(1), "Rec 001   ");
  EXPECT_EQ(attrAt(35, 4), colourScheme[34]);
}

TEST_F(PickListTest, ScrollBarThumbFollowsTheCurrentRecord) {
  list.windowMode = 1;
  list.top = 45;
  list.current = 50;
  run(PickSelect, {KeyEnter});
  // (50 * 13 + 50) / 100 = 7: the thumb is on track row 5 + 7.
  EXPECT_EQ(list.window->vScrollPos, 7);
  EXPECT_EQ(charAt(45, 12), 254);
  EXPECT_EQ(charAt(45, 11), 177);
  EXPECT_EQ(charAt(45, 4), 30);
  EXPECT_EQ(charAt(45, 19), 31);
}

TEST_F(PickListTest, ClicksMoveTheHighlightAndChoose) {
  withMouse();
  list.top = 10;
  list.current = 10;
  click(36, 8);  // inner row 5: record 14
  click(36, 8);  // again: chosen
  EXPECT_EQ(run(PickSelect, {}), 14);
  EXPECT_EQ(lastkey, KeyEnter);

  click(36, 3);   // the top frame row: Up
  click(36, 20);  // the bottom frame row: Down
  click(36, 20);
  key(KeyEsc);
  lastkey = 0;
  EXPECT_EQ(picklist(&list, PickSelect), 15);

  click(5, 5);  // outside with mouse mode 'Y': Esc
  EXPECT_EQ(run(PickSelect, {}), 15);
  EXPECT_EQ(lastkey, KeyEsc);
}

TEST_F(PickListTest, MouseModes) {
  withMouse();
  list.mouseMode = 'N';
  click(36, 8);
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 0) << "clicks ignored";
  list.mouseMode = 'x';
  click(5, 5);
  click(36, 5);
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 1) << "outside ignored, inside works";
  EXPECT_EQ(lastkey, KeyEsc);
}

TEST_F(PickListTest, ScrollBarClicksScroll) {
  withMouse();
  list.top = 20;
  list.current = 25;
  click(45, 4);   // up arrow
  click(45, 19);  // down arrow
  click(45, 19);
  click(45, 18);  // the track below the thumb: PgDn
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 42);
  EXPECT_EQ(list.top, 36);
}

TEST_F(PickListTest, DraggingTheThumbToTheEnd) {
  withMouse();
  press(45, 5);  // the thumb at offset 0
  dragTo(45, 12);
  dragTo(45, 18);
  release(45, 18);
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 100) << "n * 13 / 13";
  EXPECT_EQ(list.top, 85);

  list.top = list.current = 0;
  press(45, 5);
  dragTo(45, 18);
  release(45, 18);
  EXPECT_EQ(run(PickSelect | PickNoEnd, {KeyEsc}), 99);

  list.top = list.current = 0;
  press(45, 5);
  dragTo(45, 11);  // offset 6: 100 * 6 / 13 = 46
  release(45, 11);
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 46);
}

TEST_F(PickListTest, KeptOpenWindowResumes) {
  list.windowMode = 1;
  run(PickSelect, {KeyDown, KeyDown, KeyEnter});
  Window w = list.window;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(windowStack.current, nullptr) << "the caller's window is current";
  EXPECT_EQ(run(PickSelect, {KeyDown, KeyEnter}), 3);
  EXPECT_EQ(list.window, w);
  EXPECT_EQ(attrAt(35, 7), colourScheme[37]);
  EXPECT_EQ(attrAt(35, 6), colourScheme[34]) << "the old highlight is undone";
  // Draw only returns at once; after changing the record, redraw it all.
  list.current = 5;
  EXPECT_EQ(run(PickSelect | PickDrawOnly | PickRedraw, {}), 5);
  EXPECT_EQ(attrAt(35, 9), colourScheme[37]);
  EXPECT_EQ(attrAt(35, 7), colourScheme[34]);
}

TEST_F(PickListTest, IgnoredKeysAndDispatchBits) {
  static int handled;
  handled = 0;
  hkregister(nullptr, nullptr, [](uint16_t code) -> uint16_t {
    ++handled;
    return code;
  });
  const uint16_t ignored[] = {KeyDown, 0};
  list.ignoredKeys = ignored;
  list.dispatchBits = MaskNoFunctions;
  EXPECT_EQ(run(PickSelect, {KeyDown, KeyDown, KeyUp, KeyEsc}), 0);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(dispatchMask, 0) << "restored";
  list.dispatchBits = 0;
  run(PickSelect, {KeyEsc});
  EXPECT_EQ(handled, 1);
}

struct HookLog {
  std::vector<std::string> rows;
  int calls = 0;
};
HookLog hookLog;

void logRow(int record, int row, char* text, PickList* list) {
  hookLog.rows.push_back(std::to_string(record) + "@" + std::to_string(row) + ":" +
                         std::string(text, list->width));
}
int stepThenEnd(int current, int, char*, PickList*) {
  ++hookLog.calls;
  if (hookLog.calls == 2) return -2;  // redraw everything
  return current < 2 ? current + 1 : -1;
}

TEST_F(PickListTest, RowAndKeyFunctions) {
  hookLog = HookLog{};
  list.count = 2;
  list.height = 4;
  list.rowFunction = logRow;
  list.keyFunction = stepThenEnd;
  EXPECT_EQ(run(PickSelect, {}), 2);
  ASSERT_GE(hookLog.rows.size(), 4u);
  EXPECT_EQ(hookLog.rows[0], "0@1:Rec 000   ");
  EXPECT_EQ(hookLog.rows[2], "2@3: ** END **");
  EXPECT_EQ(hookLog.rows[3], "3@4:          ");
  EXPECT_EQ(hookLog.calls, 4);
  EXPECT_EQ(cells(35, 7, 10), std::string(10, ' ')) << "nothing drawn but by the row function";
}

}  // namespace

// One wheel notch scrolls the rows by three; the highlight keeps its record
// while that is in view and is pushed along at the edge. The view stops with
// its last row full (record 100, the end marker, at the bottom: top 85).
TEST_F(PickListTest, WheelScrollsThreeRowsANotch) {
  withMouse();
  auto notch = [](int dir) {
    platform::TermEvent ev;
    ev.kind = platform::TermEvent::Mouse;
    ev.col = 37;
    ev.row = 9;
    ev.wheel = static_cast<int8_t>(dir);
    platform::memoryBackend().push(ev);
  };
  struct Case {
    const char* name;
    int top, current;
    std::vector<int> notches;  // 1 down, -1 up
    int wantTop, wantCurrent;
  };
  const Case cases[] = {
      {"one down from the start: highlight pushed", 0, 0, {1}, 3, 3},
      {"down then up: the highlight stays on its record", 0, 0, {1, -1}, 0, 3},
      {"highlight in the middle stays", 10, 15, {1, 1}, 16, 16},
      {"up at the top changes nothing", 0, 5, {-1}, 0, 5},
      {"up pulls the highlight up at the bottom edge", 30, 45, {-1}, 27, 42},
      {"the view stops with the end marker in its last row", 80, 90, {1, 1, 1}, 85, 90},
  };
  for (const Case& c : cases) {
    list.top = static_cast<uint16_t>(c.top);
    list.current = static_cast<uint16_t>(c.current);
    for (int n : c.notches) notch(n);
    key(KeyEsc);
    lastkey = 0;
    EXPECT_EQ(picklist(&list, PickSelect), c.wantCurrent) << c.name;
    EXPECT_EQ(list.top, c.wantTop) << c.name;
  }
  // Browse mode: the current record is the top one.
  list.top = list.current = 0;
  notch(1);
  notch(1);
  EXPECT_EQ(run(0, {KeyEsc}), 6);
  // A list that ignores the mouse ignores the wheel too.
  list.mouseMode = 'N';
  list.top = list.current = 0;
  notch(1);
  EXPECT_EQ(run(PickSelect, {KeyEsc}), 0);
  EXPECT_EQ(list.top, 0);
}

// The right button leaves the list as Esc does, wherever it is pressed;
// not in a list that ignores the mouse.
TEST_F(PickListTest, RightButtonActsAsEsc) {
  withMouse();
  list.top = 10;
  list.current = 14;
  rightClick(38, 8);
  EXPECT_EQ(run(PickSelect, {}), 14);
  EXPECT_EQ(lastkey, KeyEsc);
  EXPECT_EQ(list.window, nullptr) << "the list window is closed";
  rightClick(2, 2);
  EXPECT_EQ(run(PickSelect, {}), 14);
  EXPECT_EQ(lastkey, KeyEsc);
  list.mouseMode = 'N';
  rightClick(38, 8);
  EXPECT_EQ(run(PickSelect, {KeyDown, KeyEnter}), 15) << "ignored: the keys after it count";
  EXPECT_EQ(lastkey, KeyEnter);
}
