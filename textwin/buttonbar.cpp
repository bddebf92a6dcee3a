// Button bars.

#include "textwin/buttonbar.h"

#include <cstring>

#include "platform/conio.h"
#include "textwin/draw.h"
#include "textwin/input.h"
#include "textwin/screen.h"

namespace {

// What bardraw and barevent change around their drawing and put back after:
// the current window, the cursor, and a sleeping bar window's sleep.
class BarFrame {
 public:
  // The initialisers read the current window and the cursor before the body selects the bar's
  // window. A bar window that is not visible is woken instead, and slept_ tells the destructor to
  // undo that.
  explicit BarFrame(Window window)
      : window_(window),
        previous_(windowStack.current),
        cursorState_(screenState.cursorState),
        col_(platform::conio::whereX()),
        row_(platform::conio::whereY()) {
    if (window && !window->visible) {
      wnawake(window, 0, 0);
      slept_ = true;
    } else {
      wnselect(window);
    }
    curset(kCursorHidden, kShapeKeep);
  }
  ~BarFrame() {
    if (slept_)
      wnsleep(window_, previous_);
    else
      wnselect(previous_);
    // The position was read while previous_ was current, so the cursor moves back only after that
    // window is selected again.
    platform::conio::gotoXY(col_, row_);
    curset(cursorState_, kShapeKeep);
  }
  BarFrame(const BarFrame&) = delete;
  BarFrame& operator=(const BarFrame&) = delete;

 private:
  Window window_;
  Window previous_;
  uint8_t cursorState_;
  int col_, row_;
  bool slept_ = false;
};

int buttonColumn(const ButtonBar* bar, int i) { return bar->columns ? bar->columns[i] : 1; }
int buttonRow(const ButtonBar* bar, int i) { return bar->rows ? bar->rows[i] : 1; }

void drawButton(ButtonBar* bar, int i, bool highlighted) {
  char* label = bar->labels[i];
  if (!label) return;
  size_t len = std::strlen(label);
  // In mode 7 the brackets overwrite the caller's own label text, so labels must be writable;
  // their length, and with it the layout, stays the same.
  if (screenState.modeCode == 7 && len >= 2) {
    label[0] = '[';
    label[len - 1] = ']';
  }
  int col = buttonColumn(bar, i), row = buttonRow(bar, i);
  wnputhot(label, col, row, colourScheme[highlighted ? kSchemeButtonSelected : kSchemeButton],
           colourScheme[highlighted ? kSchemeButtonSelectedHot : kSchemeButtonHot]);
  wnshadow(col, row, col + barlabelwidth(label, 0) - 1, row);
}

void redrawLabel(ButtonBar* bar, int i, bool highlighted) {
  const char* label = bar->labels[i];
  if (!label) return;
  wnputhot(label, buttonColumn(bar, i), buttonRow(bar, i),
           colourScheme[highlighted ? kSchemeButtonSelected : kSchemeButton],
           colourScheme[highlighted ? kSchemeButtonSelectedHot : kSchemeButtonHot]);
}

// A label takes its shown width plus one shadow cell. With 40 columns and the labels " ~Ok " and "
// ~Cancel ", 5 + 9 leaves 26 free, so gap is 13, the first column 7 and the second 7 + 13 + 5 =
// 25.
void layOut(ButtonBar* bar) {
  int free = screenState.area.right - screenState.area.left + 1;
  int n = 0;
  for (int i = 0; i < bar->count; ++i) {
    if (!bar->labels[i]) continue;
    free -= barlabelwidth(bar->labels[i], 1);
    ++n;
  }
  if (n == 0) return;
  int gap = free / n;
  int x = (free - gap * (n - 1)) / 2 + 1;
  for (int i = 0; i < bar->count; ++i) {
    if (!bar->labels[i]) continue;
    // When the labels are wider than the area, free goes negative and x can drop below 1; columns
    // start at 1, and a 0 in columns[0] would request a new layout.
    bar->columns[i] = static_cast<uint8_t>(x < 1 ? 1 : x);
    x += gap + barlabelwidth(bar->labels[i], 1);
  }
}

uint16_t upperLetter(uint16_t c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

}  // namespace

int barlabelwidth(const char* label, int shadow) {
  if (!label) return 0;
  int w = static_cast<int>(std::strlen(label));
  if (std::strchr(label, '~')) --w;
  return shadow ? w + 1 : w;
}

void bardraw(ButtonBar* bar, Window window) {
  if (!bar || !bar->labels) return;
  // The frame comes first because layOut measures the current window's area. Computed places stay
  // in the bar's arrays, so a caller sets the first entry to 0 to have them worked out again.
  BarFrame frame(window);
  if (bar->columns && bar->columns[0] == 0) layOut(bar);
  if (bar->rows && bar->rows[0] == 0)
    for (int i = 0; i < bar->count; ++i) bar->rows[i] = static_cast<uint8_t>(i + 1);
  for (int i = 0; i < bar->count; ++i) drawButton(bar, i, i + 1 == bar->selected);
}

namespace {

// The selection cursor after a movement key (old is not 0).
int movedselection(int old, int count, uint16_t code) {
  switch (code) {
    case KeyTab:
    case KeyRight:
    case KeyDown: return old + 1 > count ? 1 : old + 1;
    case KeyShiftTab:
    case KeyLeft:
    case KeyUp: return old - 1 < 1 ? count : old - 1;
    default: return old;
  }
}

// What an event does to a bar: the code may become a button's, the button
// matched (1-based, or `now` unchanged) and its code (0 for none). Reads the
// pointer in the bar's window area; draws nothing.
struct BarChoice {
  int now;
  uint16_t result;
};
// A click or hot key first rewrites *code to the button's code, and the comparison ending the same
// pass records the match. The loop runs on afterwards, so of several entries with one code the
// last wins.
BarChoice choosebutton(uint16_t* code, const ButtonBar* bar, int now) {
  uint16_t k = *code;
  uint16_t result = 0;
  const ScreenArea a = screenState.area;
  for (int i = 0; i < bar->count; ++i) {
    const char* label = bar->labels ? bar->labels[i] : nullptr;
    if (*code == MouseClick && label) {
      int left = a.left + buttonColumn(bar, i) - 1;
      int len = static_cast<int>(std::strlen(label));
      if (mousePointer.row == a.top + buttonRow(bar, i) - 1 && mousePointer.col >= left &&
          mousePointer.col <= left + len - 1)
        *code = k = bar->codes[i];
    }
    if ((bar->hotKeyMode == kHotKeysAlt || bar->hotKeyMode == kHotKeysBoth) && altletter(k) != 0 &&
        altletter(k) == bar->codes[i])
      *code = k = bar->codes[i];
    // Both sides are raised to capitals, so 'q' finds a button coded 'Q', and *code takes the
    // button's own form.
    if (bar->hotKeyMode == kHotKeysLetter || bar->hotKeyMode == kHotKeysBoth) {
      k = upperLetter(k);
      if (k == upperLetter(bar->codes[i])) *code = bar->codes[i];
    }
    if (bar->codes[i] == *code) {
      now = i + 1;
      result = *code;
    }
  }
  return BarChoice{now, result};
}

}  // namespace

uint16_t barevent(uint16_t* code, ButtonBar* bar, Window window) {
  if (!bar || wordfind(bar->ignoredCodes, *code)) return 0;
  BarFrame frame(window);
  const int old = bar->selected > bar->count ? 0 : bar->selected;
  int now = old;
  if (old != 0) {
    now = movedselection(old, bar->count, *code);
    // Enter does not move the selection, so now is still a valid 1-based index; choosebutton then
    // matches the substituted code.
    if (*code == KeyEnter) *code = bar->codes[now - 1];
  }
  const BarChoice choice = choosebutton(code, bar, now);

  if (bar->labels) {
    if (old != 0 && old != choice.now) redrawLabel(bar, old - 1, false);
    if (choice.now != 0) redrawLabel(bar, choice.now - 1, true);
  }
  // A bar without a selection cursor has its matched button highlighted too, but its selected
  // field is left alone.
  if (old != 0) bar->selected = static_cast<uint8_t>(choice.now);
  return choice.result;
}
