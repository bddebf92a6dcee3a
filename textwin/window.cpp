/*
 * Opens, closes, hides and reselects windows, swapping screen cells with a buffer in the window's
 * record. wnselect is the centre: it stores the cursor and attribute of the outgoing window, then
 * makes the new one's inner area the drawing area. A child's coordinates count from its parent's
 * inner area, so closing, hiding and waking select that origin first, copy cells, and then select
 * the next current window. Setting cursorState to kCursorStale before a select skips the storing,
 * for moments when cursor and attribute are not worth keeping. Failed allocations end in fatalerr,
 * which does not return.
 */
#include "textwin/window.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/conio.h"
#include "platform/system.h"
#include "textwin/draw.h"
#include "textwin/modulestate.h"
#include "textwin/screen.h"

WindowStack windowStack;

namespace {

// Set while fatalerr runs: a corrupt chain must not bring it back to itself.
bool fatalRunning = false;

namespace conio = platform::conio;

void setArea(int left, int top, int right, int bottom) {
  screenState.area.left = static_cast<uint8_t>(left);
  screenState.area.top = static_cast<uint8_t>(top);
  screenState.area.right = static_cast<uint8_t>(right);
  screenState.area.bottom = static_cast<uint8_t>(bottom);
  conio::setWindow(left, top, right, bottom);
}

void setWholeScreen() { setArea(1, 1, screenState.columns, screenState.rows); }

// An absolute rectangle, shadow included, as the saved cells cover it.
struct Rect {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  size_t bytes() const {
    return width() > 0 && height() > 0 ? static_cast<size_t>(width()) * height() * 2 : 1;
  }
};

// The window's rectangle with its shadow, in absolute coordinates, for the
// origin of the current area (its parent's inner area, or the screen).
Rect savedRect(const WindowRecord& w) {
  // The current area must already be w's origin, hence selectOrigin before this is called. Left 2
  // in an area that starts at column 11 gives 2 + 10 = 12.
  const int dx = screenState.area.left - 1, dy = screenState.area.top - 1;
  return Rect{w.left + dx, w.top + dy, w.right + w.shadowSize + dx, w.bottom + w.shadowSize + dy};
}

// Copies cells between the screen and a buffer laid out for the whole
// rectangle; only the part that lies on the screen is copied (a shadow may
// stick out of it).
template <typename Copy>
void eachScreenRow(const Rect& r, Copy copy) {
  const int left = r.left < 1 ? 1 : r.left;
  const int right = r.right > screenState.columns ? screenState.columns : r.right;
  if (left > right) return;
  for (int row = r.top; row <= r.bottom; ++row) {
    if (row < 1 || row > screenState.rows) continue;
    // The offset counts from the full rectangle, so clipped cells keep their place in the buffer:
    // width 5, left edge 0, second row gives (1 * 5 + 1) * 2 = 12.
    copy(left, row, right, (static_cast<size_t>(row - r.top) * r.width() + (left - r.left)) * 2);
  }
}

void saveScreen(const Rect& r, uint8_t* buf) {
  eachScreenRow(r, [&](int left, int row, int right, size_t at) {
    conio::copyOut(left, row, right, row, buf + at);
  });
}

void restoreScreen(const Rect& r, const uint8_t* buf) {
  eachScreenRow(r, [&](int left, int row, int right, size_t at) {
    conio::copyIn(left, row, right, row, buf + at);
  });
}

// Selects what gives the window its origin: its parent for a child, else the screen.
void selectOrigin(const WindowRecord& w) { wnselect(w.kind == kWindowChild ? w.link : nullptr); }

void unlinkStacked(Window w) {
  // A child's or popup's link names its parent, not a neighbour in the stack.
  if (w->kind != kWindowStacked) return;
  if (windowStack.head == w) {
    windowStack.head = w->link;
    return;
  }
  for (Window p = windowStack.head; p != nullptr; p = p->link) {
    if (p->link == w) {
      p->link = w->link;
      return;
    }
  }
}

bool inRange(uint8_t v, uint8_t max) { return v >= 1 && v <= max; }

}  // namespace

void wnselect(Window w) {
  // Runs before the area changes, because whereX and whereY count from the outgoing window. With
  // kCursorStale set, the stored values are left as they are.
  if (screenState.cursorState < kCursorStale) {
    if (Window cur = windowStack.current) {
      cur->cursorColumn = static_cast<uint8_t>(conio::whereX());
      cur->cursorRow = static_cast<uint8_t>(conio::whereY());
      cur->attribute = screenState.currentAttr;
      cur->cursorState = screenState.cursorState;
      cur->cursorShape = screenState.cursorShape;
    } else {
      ScreenContext& s = windowStack.screen;
      s.cursorColumn = static_cast<uint8_t>(conio::whereX());
      s.cursorRow = static_cast<uint8_t>(conio::whereY());
      s.attribute = screenState.currentAttr;
      s.cursorState = screenState.cursorState;
      s.cursorShape = screenState.cursorShape;
    }
  }

  if (w == nullptr) {
    const ScreenContext& s = windowStack.screen;
    setWholeScreen();
    curset(s.cursorState, static_cast<int16_t>(s.cursorShape));
    attrset(s.attribute);
    conio::gotoXY(s.cursorColumn, s.cursorRow);
    windowStack.current = nullptr;
    return;
  }

  if (!inRange(w->top, screenState.rows) || !inRange(w->bottom, screenState.rows) ||
      !inRange(w->left, screenState.columns) || !inRange(w->right, screenState.columns))
    fatalerr("Window Corrupt", kFatalWindowCorrupt);

  if (w->kind == kWindowChild && w->link != nullptr) {
    // The recursion leaves the parent's inner area in screenState.area as the origin for the lines
    // below. The outgoing window has been dealt with by now, and the stale mark stops the inner
    // call from storing again.
    screenState.cursorState = kCursorStale;
    wnselect(w->link);
  } else {
    setWholeScreen();
  }

  // A frame takes one cell from each side: outer columns 10 to 30 on the bare screen give 11 to 29
  // inside, and a framed child at 2 to 8 within that gets 13 to 17.
  const int f = w->frameType != 0 ? 1 : 0;
  const int left0 = screenState.area.left, top0 = screenState.area.top;
  setArea(w->left + f + left0 - 1, w->top + f + top0 - 1, w->right - f + left0 - 1,
          w->bottom - f + top0 - 1);
  attrset(w->attribute);
  conio::gotoXY(w->cursorColumn, w->cursorRow);
  curset(w->cursorState, static_cast<int16_t>(w->cursorShape));
  windowStack.current = w;
}

Window wnopen(int left, int top, int right, int bottom, uint16_t flags, uint16_t frameAttr,
              uint16_t textAttr, const char* title) {
  Window w = new (std::nothrow) WindowRecord;
  if (w == nullptr) fatalerr("wnopen", kFatalOutOfMemory);

  w->kind = (flags & kWnChild) ? kWindowChild : kWindowStacked;
  if (flags & kWnPopup) w->kind = kWindowPopup;
  w->left = static_cast<uint8_t>(left);
  w->top = static_cast<uint8_t>(top);
  w->right = static_cast<uint8_t>(right);
  w->bottom = static_cast<uint8_t>(bottom);
  w->cursorColumn = w->cursorRow = 1;
  // The cursor settings here and the link below come from the caller's context, so they are read
  // before wnselect(nullptr) replaces it.
  w->cursorState = screenState.cursorState;
  w->cursorShape = screenState.cursorShape;
  w->attribute = static_cast<uint8_t>(textAttr);
  w->frameType = static_cast<uint8_t>(flags & kWnFrameMask);
  w->visible = 1;
  w->shadowSize = 0;
  w->vScrollPos = w->hScrollPos = w->vScrollDrawn = w->hScrollDrawn = kNoScrollBar;
  if (flags & kWnVScroll) w->vScrollPos = 0;
  if (flags & kWnHScroll) w->hScrollPos = 0;
  w->savedCells = nullptr;
  if (w->frameType != 0) w->shadowSize = windowStack.shadowSize;
  w->link = w->kind == kWindowStacked ? windowStack.head : windowStack.current;

  if (w->kind == kWindowChild) {
    left += screenState.area.left - 1;
    right += screenState.area.left - 1;
    top += screenState.area.top - 1;
    bottom += screenState.area.top - 1;
  }
  wnselect(nullptr);

  const int shadow = w->shadowSize;
  // The cells are copied before the frame and shadow are drawn, or closing would put those back.
  // The rectangle includes the shadow so that it is removed too.
  if (flags & kWnSave) {
    const Rect r{left, top, right + shadow, bottom + shadow};
    w->savedCells = new (std::nothrow) uint8_t[r.bytes()];
    if (w->savedCells == nullptr) {
      delete w;
      fatalerr("wnopen", kFatalOutOfMemory);
    }
    w->savedBytes = r.bytes();
    pointerhide();
    saveScreen(r, w->savedCells);
    pointershow();
  }

  if (w->frameType != 0) {
    wnbox(left, top, right, bottom, w->frameType, frameAttr);
    if (shadow != 0) wnshadow(left, top, right, bottom);
  }
  attrset(static_cast<uint8_t>(textAttr));

  if (title != nullptr && title[0] != '\0') {
    const int width = right - left + 1;
    const int len = static_cast<int>(std::strlen(title));
    // A title wider than the window is cut to its width, a shorter one centred: 6 characters in
    // columns 10 to 29 start at 10 + 7 = 17.
    const int n = len < width ? len : width;
    if (n > 0) wnputs(title, left + (width - n) / 2, top, n, textAttr);
  }

  // The bare screen is current here, but its attribute has been changed for the window; the mark
  // keeps that out of windowStack.screen.
  screenState.cursorState = kCursorStale;
  wnselect(w);
  if (w->kind == kWindowStacked) windowStack.head = w;
  return w;
}

Window wnopen2(int width, int height, uint16_t frame, int position, int save, const char* title) {
  return wnopen2(width, height, frame, position, save, title,
                 WindowColours{colourScheme[kSchemeWindowFrame], colourScheme[kSchemeWindowTitle],
                               colourScheme[kSchemeWindowFill]});
}

Window wnopen2(int width, int height, uint16_t frame, int position, int save, const char* title,
               WindowColours colours) {
  // The position is worked out in the origin's area, after which this window is selected again:
  // wnopen takes the parent and its offsets from whichever is current.
  const Window remembered = windowStack.current;
  const bool popup = position < kPlaceChildAtCursor;
  uint16_t flags = popup ? kWnPopup : kWnChild;
  flags = static_cast<uint16_t>(flags + frame);
  const int frameType = frame & kWnFrameMask;
  if (save != 0) flags = static_cast<uint16_t>(flags + kWnSave);

  int x = conio::whereX(), y = conio::whereY();
  // A popup is placed on the bare screen, so the cursor is read first and made absolute: column 5
  // in an area starting at 11 is column 15.
  if (popup) {
    x += screenState.area.left - 1;
    y += screenState.area.top - 1;
    wnselect(nullptr);
  }
  if (frameType != 0) {
    width += 2;
    height += 2;
  }
  const int areaWidth = screenState.area.right - screenState.area.left + 1;
  const int areaHeight = screenState.area.bottom - screenState.area.top + 1;
  // The same four placements for both kinds; any other code centres both ways.
  const int place =
      position >= 0 && position <= kPlaceChildCursorRow ? position % 4 : kPlacePopupCentred;
  const bool cursorColumn = place == kPlacePopupAtCursor || place == kPlacePopupCursorColumn;
  const bool cursorRow = place == kPlacePopupAtCursor || place == kPlacePopupCursorRow;
  if (!cursorColumn) x = areaWidth / 2 - width / 2;
  if (!cursorRow) y = areaHeight / 2 - height / 2;
  if (x < 1) x = 1;
  if (y < 1) y = 1;
  int right = x + width - 1, bottom = y + height - 1;

  // Reserves a cell for the shadow while the window is pushed back onto the screen. At x 70 and
  // width 15, right is 84, or 85 with the shadow; five steps back give x 65, and right ends as 79.
  const int grow = (frameType != 0 && windowStack.shadowSize != 0) ? 1 : 0;
  right += grow;
  bottom += grow;
  while (right > screenState.columns) {
    --x;
    --right;
  }
  while (bottom > screenState.rows) {
    --y;
    --bottom;
  }
  right -= grow;
  bottom -= grow;

  wnselect(remembered);
  // wnopen uses one attribute for title and text, so it gets the title's; the fill colour then
  // takes over for clearing and for later output.
  Window w = wnopen(x, y, right, bottom, flags, colours.frame, colours.title, title);
  attrset(colours.fill);
  clrwin();
  return w;
}

void wnclose(Window w, Window next) {
  if (w == nullptr) return;
  if (w->visible) {
    if (w->savedCells != nullptr) {
      selectOrigin(*w);
      const Rect r = savedRect(*w);
      pointerhide();
      if (r.bytes() == w->savedBytes) restoreScreen(r, w->savedCells);  // else damaged: leave it
      pointershow();
    }
    unlinkStacked(w);
    if (next == w) next = nullptr;
    wnselect(next);
  }
  if (windowStack.current == w) windowStack.current = nullptr;
  delete[] w->savedCells;
  delete w;
}

int wnsleep(Window w, Window next) {
  if (w == nullptr || w->savedCells == nullptr || !w->visible) return 0;
  // If w is current, this also stores its cursor and attribute, which wnawake brings back.
  selectOrigin(*w);
  const Rect r = savedRect(*w);
  if (r.bytes() != w->savedBytes) fatalerr("Window Corrupt", kFatalWindowCorrupt);
  // The buffer changes roles, from covered cells to the window's own image. The copy is needed
  // because saveScreen overwrites savedCells before the old contents reach the screen.
  uint8_t* background = new (std::nothrow) uint8_t[r.bytes()];
  if (background == nullptr) fatalerr("wnsleep", kFatalOutOfMemory);
  std::memcpy(background, w->savedCells, r.bytes());
  pointerhide();
  saveScreen(r, w->savedCells);
  restoreScreen(r, background);
  pointershow();
  delete[] background;
  unlinkStacked(w);
  w->visible = 0;
  screenState.cursorState = kCursorStale;
  if (next == w) next = nullptr;
  wnselect(next);
  return 0;
}

int wnawake(Window w, int column, int row) {
  if (w == nullptr || w->visible) return 0;
  selectOrigin(*w);
  // Both edges move by the same amount, so the size still matches savedBytes: left 10, right 30
  // and column 15 give dx 5 and right 35.
  const int newLeft = column != 0 ? column : w->left;
  const int newTop = row != 0 ? row : w->top;
  const int dx = newLeft - w->left, dy = newTop - w->top;
  const size_t bytes = savedRect(*w).bytes();
  if (bytes != w->savedBytes) fatalerr("Window Corrupt", kFatalWindowCorrupt);
  uint8_t* image = new (std::nothrow) uint8_t[bytes];
  if (image == nullptr) fatalerr("wnawake", kFatalOutOfMemory);
  w->left = static_cast<uint8_t>(newLeft);
  w->top = static_cast<uint8_t>(newTop);
  w->right = static_cast<uint8_t>(w->right + dx);
  w->bottom = static_cast<uint8_t>(w->bottom + dy);
  w->visible = 1;
  std::memcpy(image, w->savedCells, bytes);
  // Computed again after the move. The cells at the new place are saved before the image covers
  // them.
  const Rect r = savedRect(*w);
  pointerhide();
  saveScreen(r, w->savedCells);
  restoreScreen(r, image);
  pointershow();
  delete[] image;
  // Goes back on top of the stack, whatever its place before; wnsleep took it out. Other kinds
  // keep the link to their parent.
  if (w->kind == kWindowStacked) {
    w->link = windowStack.head;
    windowStack.head = w;
  }
  screenState.cursorState = kCursorStale;
  wnselect(w);
  return 0;
}

void resetWindowState() {
  windowStack = WindowStack{};
  fatalRunning = false;
}

void fatalerr(const char* name, int code) {
  std::fflush(nullptr);
  // wnclose can fail and call this function again; the inner call then skips the closing and ends
  // the program itself.
  if (!fatalRunning) {
    fatalRunning = true;
    if (windowStack.current != nullptr) wnclose(windowStack.current, nullptr);
  }
  // Set directly, as wnselect would first write to the old current record.
  windowStack.current = nullptr;
  setWholeScreen();

  pointerhide();
  conio::clearWindow();
  curset(kCursorVisible, kShapeKeep);
  const uint8_t attr = colourScheme[kSchemeFatal];
  char second[32];
  if (code == kFatalOutOfMemory)
    std::snprintf(second, sizeof second, "Out of Memory");
  else
    std::snprintf(second, sizeof second, "Error Code = %2d", code);
  wnputs("Fatal Error...", 1, 1, 0, attr);
  wnputs(name, 0, 0, 0, attr);
  wnputs(second, 1, 2, 0, attr);

  // The terminal is given back before the program ends, so the same two
  // lines go to standard error where the user can read them.
  std::string message = std::string("Fatal Error...") + name + "\n" + second + "\n";
  platform::consoleWrite(message.c_str(), message.size());
  platform::exitProgram(code);
}
