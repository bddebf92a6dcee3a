// The pick list.

#include "textwin/picklist.h"

#include <algorithm>
#include <cstring>

#include "solar/convert.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/screen.h"
#include "textwin/window.h"

namespace {

// Runs a scrolling list in a window as a loop: apply lastkey to the position, clamp it, store it
// in the PickList, draw, then wait for the next key. The key travels through the global lastkey,
// so whatever it holds on entry is applied before the first draw, and Enter or Esc there ends the
// run with nothing drawn. Mouse clicks are turned into keys or a new current record, so they take
// the same path. Position and window live in the PickList between calls.
constexpr char kEndMarker[] = "** END **";
constexpr int kMaxWidth = 80;   // characters shown per row at most
constexpr int kWheelLines = 3;  // rows one notch of the mouse wheel scrolls

// One run of picklist: the list, its flags and what is on the screen.
class PickRun {
 public:
  // The end marker counts as a record numbered count. With 10 records last_ is 10, or 9 under
  // PickNoEnd; an empty list without the marker gives -1.
  PickRun(PickList* list, uint16_t flags)
      : list_(list),
        select_(flags & PickSelect),
        noEnd_(flags & PickNoEnd),
        drawOnly_(flags & PickDrawOnly),
        last_(flags & PickNoEnd ? list->count - 1 : list->count),
        width_(std::min<int>(list->width, kMaxWidth)) {}

  int run(uint16_t flags);

 private:
  void rowText(int record, char* text) const;
  void drawRow(int record, int row);
  void draw();
  void move(uint16_t key);
  void clamp();
  void updateScrollBar();
  int wait();
  int mouse(int next);

  PickList* list_;
  const bool select_, noEnd_, drawOnly_;
  const int last_;   // the last record the current one may reach
  const int width_;  // characters shown per row
  int top_ = 0, current_ = 0;
  int prevTop_ = 0, prevCurrent_ = 0, currentRow_ = 1;
  bool drawAll_ = false;
};

// The buffer needs width + 1 bytes. Records outside the list give a blank row, which clears the
// rows below a short list, and zero bytes inside a record become blanks so that the row keeps its
// full width.
void PickRun::rowText(int record, char* text) const {
  const int width = std::min(width_, kMaxWidth);
  std::memset(text, ' ', width);
  text[width] = '\0';
  if (record == list_->count && !noEnd_) {
    int n = std::min(width, static_cast<int>(sizeof kEndMarker - 1));
    std::memcpy(text, kEndMarker, n);
    strcenter(text, width);
  } else if (record >= 0 && record < list_->count) {
    const char* item = list_->items + static_cast<long>(record) * list_->recordSize;
    const int n = std::min({width, static_cast<int>(list_->recordSize), kMaxWidth});
    for (int i = 0; i < n; ++i) text[i] = item[i] == '\0' ? ' ' : item[i];
  }
}

void PickRun::drawRow(int record, int row) {
  char text[kMaxWidth + 1];
  rowText(record, text);
  bool highlighted = select_ && record == current_;
  if (highlighted) currentRow_ = row;
  if (list_->rowFunction)
    list_->rowFunction(record, row, text, list_);
  else
    wnputs(text, 1, row, width_,
           colourScheme[highlighted ? kSchemePickHighlight : kSchemePickFill]);
}

void PickRun::draw() {
  // With the top unchanged only the old and the new highlighted rows are repainted. If record 12
  // was on row 3 and 15 is now current, rows 3 and 6 are drawn. Lists without a highlight are
  // redrawn whole.
  if (select_ && !drawAll_ && top_ == prevTop_) {
    int row = currentRow_;
    drawRow(prevCurrent_, row);
    drawRow(current_, row + current_ - prevCurrent_);
  } else {
    for (int row = 1; row <= list_->height; ++row) drawRow(top_ + row - 1, row);
  }
  drawAll_ = false;
}

// The results may lie outside the list; clamp must follow before they are used. Without a
// highlight, most keys move top_ and current_ together.
void PickRun::move(uint16_t key) {
  const int height = list_->height;
  int bottom = top_ + height - 1;
  switch (key) {
    case KeyHome:
    case KeyCtrlPgUp:
      if (!select_) top_ = 0;
      current_ = top_;
      break;
    case KeyCtrlHome: top_ = current_ = 0; break;
    case KeyUp:
      // With a highlight the rows scroll only when it is already on the top row: top 5 and current
      // 7 become 5 and 6, but 5 and 5 become 4 and 4.
      if (!(select_ && current_ != top_)) --top_;
      --current_;
      break;
    case KeyDown:
      if (!(select_ && current_ != bottom)) ++top_;
      ++current_;
      break;
    case KeyPgUp:
      top_ -= height;
      current_ -= height;
      break;
    case KeyPgDn:
      top_ += height;
      current_ += height;
      break;
    case KeyEnd:
    case KeyCtrlPgDn:
      if (!select_) bottom = list_->count - 1;
      current_ = bottom;
      break;
    case KeyCtrlEnd:
      current_ = list_->count - 1;
      // Negative when the list is shorter than the window; clamp brings it back to 0.
      top_ = list_->count - height;
      break;
    case MouseWheelUp:
      // The rows scroll; the highlight stays on its record while it is in view.
      top_ = std::max(0, top_ - kWheelLines);
      // With height 8, top 10 and current 16, the top becomes 7 and the highlight is pulled up to
      // 14, the last row in view.
      current_ = select_ ? std::min(current_, top_ + height - 1) : top_;
      break;
    case MouseWheelDown: {
      const int lastTop = std::max(0, last_ - height + 1);  // the last row full
      // A top already beyond lastTop stays where it is, so that wheeling down does not scroll the
      // rows back up.
      if (top_ < lastTop) top_ = std::min(top_ + kWheelLines, lastTop);
      current_ = select_ ? std::max(current_, top_) : top_;
      break;
    }
    case EvThumbDragged:
      // Maps the thumb's offset to a record: last_ 70, height 10 and offset 3 give 70 * 3 / 7 =
      // 30. The test also keeps the divisor above zero.
      if (height > 3)
        current_ = static_cast<int>(static_cast<int32_t>(last_) * list_->window->vScrollPos /
                                    (height - 3));
      break;
    default: break;
  }
}

// The order matters: current_ is limited from above and then from below, so an empty list ends at
// 0, and only then is top_ fitted around it. Current 15 with height 10 and top 2 gives top 6.
void PickRun::clamp() {
  current_ = std::min(current_, static_cast<int>(list_->count));
  if (noEnd_) current_ = std::min(current_, list_->count - 1);
  current_ = std::max(current_, 0);
  top_ = std::min(top_, current_);
  top_ = std::max(top_, 0);
  top_ = std::max(top_, current_ - list_->height + 1);
}

void PickRun::updateScrollBar() {
  Window w = list_->window;
  if (w->vScrollPos == kNoScrollBar) return;
  int32_t offset = 0;
  // Adding half of last_ rounds to the nearest offset, the inverse of the thumb's mapping: record
  // 30 of 70 at height 10 gives (210 + 35) / 70 = 3.
  if (last_ > 0 && list_->height > 3)
    offset = (static_cast<int32_t>(current_) * (list_->height - 3) + last_ / 2) / last_;
  w->vScrollPos = static_cast<uint8_t>(std::clamp<int32_t>(offset, 0, 254));
  scrollbar(0);
}

// Waits for the next key (or asks the key function); returns the next current
// record, -1 to end, another negative number to redraw everything.
int PickRun::wait() {
  int next = current_;
  const uint16_t savedMask = dispatchMask;
  // The list's extra dispatch bits hold only while waiting; the caller's mask is put back below.
  dispatchMask |= list_->dispatchBits;
  if (list_->keyFunction) {
    char text[kMaxWidth + 1];
    rowText(current_, text);
    next = list_->keyFunction(current_, current_ - top_ + 1, text, list_);
  } else if (drawOnly_) {
    next = -1;
  } else {
    lastkey = evget();
  }
  dispatchMask = savedMask;
  // EvIgnored matches no case in move, so the position stays. This comes before the mouse
  // translation, so listing Esc here does not stop the right button from ending the list.
  if (wordfind(list_->ignoredKeys, lastkey)) lastkey = EvIgnored;
  if (list_->mouseMode == PickMouseOff && (lastkey == MouseWheelUp || lastkey == MouseWheelDown))
    lastkey = EvIgnored;
  // The right button leaves the list as Esc does.
  if (list_->mouseMode != PickMouseOff && lastkey == MouseRightUp) lastkey = KeyEsc;
  if (list_->mouseMode != PickMouseOff && lastkey == MouseClick) next = mouse(next);
  return next;
}

int PickRun::mouse(int next) {
  const ScreenArea a = screenState.area;
  const int col = mousePointer.col, row = mousePointer.row;
  // The one-cell border around the area still counts as the window; its top and bottom rows act as
  // Up and Down.
  if (col < a.left - 1 || col > a.right + 1 || row < a.top - 1 || row > a.bottom + 1) {
    if (list_->mouseMode == PickMouseOutsideEsc) lastkey = KeyEsc;
    return next;
  }
  if (row == a.top - 1) {
    lastkey = KeyUp;
    return current_;
  }
  if (row == a.bottom + 1) {
    lastkey = KeyDown;
    return current_;
  }
  if (select_ && col >= a.left && col <= a.right) {
    // Screen row to record: with top_ 20 and the area starting at row 5, a click on row 8 picks
    // record 23. Rows past last_ do nothing.
    int record = top_ + row - a.top;
    if (record <= last_) {
      if (record == current_) {
        lastkey = KeyEnter;
      } else {
        // Cleared so that move leaves the clicked record as it is.
        lastkey = 0;
        next = record;
      }
    }
  }
  return next;
}

int PickRun::run(uint16_t flags) {
  Window caller = windowStack.current;
  if (!list_->window) {
    const WindowColours colours{colourScheme[kSchemePickFrame], colourScheme[kSchemePickTitle],
                                colourScheme[kSchemePickFill]};
    list_->window = wnopen2(width_, list_->height, list_->frame, list_->position,
                            list_->windowMode & PickSaveScreen, list_->title, colours);
    curset(kCursorHidden, kShapeKeep);
    drawAll_ = true;
  } else {
    wnselect(list_->window);
    // The window still shows the list from an earlier call, but this object is new, so the
    // highlight's row is worked out again for the partial redraw.
    currentRow_ = list_->current - list_->top + 1;
  }
  if (flags & PickRedraw) drawAll_ = true;
  top_ = prevTop_ = list_->top;
  current_ = prevCurrent_ = list_->current;

  for (;;) {
    if (lastkey == KeyEnter || lastkey == KeyEsc) break;
    move(lastkey);
    clamp();
    // Stored before drawing and waiting, so that the row and key functions find the present
    // position in the list they are given.
    list_->top = static_cast<uint16_t>(top_);
    list_->current = static_cast<uint16_t>(current_);
    updateScrollBar();
    draw();
    prevTop_ = top_;
    prevCurrent_ = current_;
    int next = wait();
    if (next == -1) break;
    // A record of 0 or more becomes current, and lastkey is still applied to it on the next pass:
    // 7 with Down ends on 8.
    if (next < 0)
      drawAll_ = true;
    else
      current_ = next;
  }

  list_->top = static_cast<uint16_t>(top_);
  // Needed again because current_ may have taken a new value from wait just before Enter or Esc
  // ended the loop.
  list_->current = static_cast<uint16_t>(current_);
  if (list_->windowMode & PickKeepOpen) {
    wnselect(caller);
  } else {
    wnclose(list_->window, caller);
    list_->window = nullptr;
  }
  // Enter and Esc return alike, so lastkey tells them apart; the result can equal count when the
  // end marker was current.
  return current_;
}

}  // namespace

int picklist(PickList* list, uint16_t flags) {
  PickRun run(list, flags);
  return run.run(flags);
}
