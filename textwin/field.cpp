// The field editor and forms.

#include "textwin/field.h"

#include <cstring>

#include "platform/conio.h"
#include "solar/convert.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/screen.h"

const char* fieldMasks[8] = {};
bool insertMode = false;

namespace {

bool printable(uint16_t key) { return key >= 32 && key <= 126; }

// The mask character at a position; positions past the mask's end are free.
char maskAt(const char* mask, int pos) {
  if (!mask) return ' ';
  for (int i = 0; i <= pos; ++i)
    if (mask[i] == '\0') return ' ';
  return mask[pos];
}

// Aligns and reformats a field as its flags ask when it is left.
void reformat(char* text, int total, uint16_t flags) {
  if (flags & FieldNumeric) {
    int32_t value = strtonum(text, total, flags & FieldMaskBits);
    numtofield(text, value, total, flags);
  }
  switch (flags & FieldCentre) {
    case FieldCentre: strcenter(text, total); break;
    case FieldLeft: strleft(text, total); break;
    case FieldRight: strright(text, total); break;
    default: break;
  }
}

bool backwardKey(uint16_t key) {
  return key == KeyBackspace || key == KeyShiftTab || key == KeyLeft || key == KeyCtrlLeft;
}
bool forwardKey(uint16_t key) {
  return key == KeyTab || key == KeyEnter || key == KeyRight || key == KeyCtrlRight;
}

// The screen row of a form field, without its extra-row count.
int rowOf(const Form* form, int i) { return form->rows[i] & 0xFF; }

int firstOfRow(const Form* form, int f) {
  while (f > 0 && rowOf(form, f - 1) == rowOf(form, f)) --f;
  return f;
}

}  // namespace

int fldedit(int pos, char* text, int col, int row, int length, uint16_t flags, int attr) {
  if (flags == FieldShowOnly || ((flags & 0x8000) && lastkey == KeyEnter)) return pos;
  if (col == 0) col = platform::conio::whereX();
  if ((row & 0xFF) == 0) row |= platform::conio::whereY();
  if (length == 0) length = static_cast<int>(std::strlen(text));
  if (length <= 0) return pos;
  const int firstRow = row & 0xFF;
  const int total = length * (row / 256 + 1);
  const char* mask = fieldMasks[flags & FieldMaskBits];

  auto showField = [&] { wnputs(text, col, row, length, attr); };
  showField();
  while (pos >= 0 && pos < total) {
    const int cc = col + pos % length, cr = firstRow + pos / length;
    wnputc(static_cast<uint8_t>(text[pos]), cc, cr, attr);
    if (maskAt(mask, pos) != ' ') {
      pos += (lastkey == KeyLeft || lastkey == KeyBackspace) ? -1 : 1;
      continue;
    }
    platform::conio::gotoXY(cc, cr);
    lastkey = evget();
    // The wheel has nothing to scroll in a field.
    if (lastkey == MouseWheelUp || lastkey == MouseWheelDown) continue;
    if ((flags & FieldUpper) && lastkey >= 'a' && lastkey <= 'z') lastkey -= 32;
    if ((flags & FieldLower) && lastkey >= 'A' && lastkey <= 'Z') lastkey += 32;
    const uint16_t key = lastkey;

    if (printable(key)) {
      if (insertMode && !mask) {
        std::memmove(text + pos + 1, text + pos, total - 1 - pos);
        text[pos] = static_cast<char>(key);
        showField();
      } else {
        text[pos] = static_cast<char>(key);
        wnputc(key, cc, cr, attr);
      }
      ++pos;
      continue;
    }

    wnputc(static_cast<uint8_t>(text[pos]), cc, cr, attr);
    bool done = false;
    auto clearFrom = [&](int from) {
      for (int p = from; p < total; ++p) text[p] = maskAt(mask, p);
      showField();
    };
    auto deleteAt = [&](int p) {
      if (mask) return;
      std::memmove(text + p, text + p + 1, total - p - 1);
      text[total - 1] = ' ';
      showField();
    };
    switch (key) {
      case KeyCtrlA: clearFrom(pos); break;
      case KeyCtrlY: pos = 0; clearFrom(0); break;
      case KeyBackspace:
        if (--pos >= 0) deleteAt(pos);
        break;
      case KeyDel: deleteAt(pos); break;
      case KeyHome: pos = 0; break;
      case KeyEnd:
        pos = total - 1;
        if (text[pos] == ' ')
          while (pos > 0 && text[pos - 1] == ' ') --pos;
        break;
      case KeyLeft: --pos; break;
      case KeyRight: ++pos; break;
      case KeyCtrlLeft:
        if (--pos >= 0) {
          while (pos >= 0 && text[pos] == ' ') --pos;
          while (pos >= 0 && text[pos] != ' ') --pos;
          ++pos;
        }
        break;
      case KeyCtrlRight:
        while (pos < total && text[pos] != ' ') ++pos;
        while (pos < total && text[pos] == ' ') ++pos;
        break;
      case KeyIns:
        if (screenState.cursorState != 2) {
          insertMode = !insertMode;
          curset(1, insertMode ? -2 : -1);
        }
        break;
      default: done = true; break;
    }
    if (done) break;
  }
  if (flags != 0) reformat(text, total, flags);
  showField();
  return pos;
}

void formdraw(Form* form) {
  for (int i = 0; i < form->count; ++i) {
    if (form->columns && i > 0 && form->columns[i] == 0) {
      int prevLength = form->lengths ? form->lengths[i - 1]
                                     : static_cast<int>(std::strlen(form->texts[i - 1]));
      form->columns[i] = static_cast<uint8_t>(form->columns[i - 1] + prevLength);
    }
    if (form->rows && i > 0 && form->rows[i] == 0) form->rows[i] = form->rows[i - 1];
    if (form->lengths && form->lengths[i] == 0)
      form->lengths[i] = static_cast<uint8_t>(std::strlen(form->texts[i]));
    int attr = form->attribute ? *form->attribute : screenState.currentAttr;
    wnputs(form->texts[i], form->columns ? form->columns[i] : 0, form->rows ? form->rows[i] : 0,
           form->lengths ? form->lengths[i] : 0, attr);
  }
}

void formedit(Form* form) {
  int field = form->position / 256;
  int pos = form->position % 256;
  const int displayAttr = form->attribute ? *form->attribute : screenState.currentAttr;
  const bool grid = form->rows && form->columns;
  if (screenState.cursorState != 2) {
    insertMode = false;
    curset(1, -1);
  }
  if (form->count <= 0) return;

  for (;;) {
    const int last = form->count - 1;
    if (lastkey == MouseClick) {
      const ScreenArea a = screenState.area;
      for (int i = 0; i <= last; ++i) {
        if (form->flags[i] == FieldShowOnly) continue;
        int col = form->columns ? form->columns[i] : platform::conio::whereX();
        int row = form->rows ? rowOf(form, i) : platform::conio::whereY();
        int len = form->lengths ? form->lengths[i] : static_cast<int>(std::strlen(form->texts[i]));
        int left = a.left + col - 1;
        if (mousePointer.row == a.top + row - 1 && mousePointer.col >= left &&
            mousePointer.col <= left + len - 1) {
          field = i;
          break;
        }
      }
    }
    if (field < 0) field = 0;
    if (field > last) field = last;

    if (form->flags[field] == FieldShowOnly) {
      const uint16_t k = lastkey;
      const int step = (k == KeyBackspace || k == KeyShiftTab || k == KeyUp || k == KeyLeft ||
                        k == KeyCtrlLeft || k == KeyCtrlPgDn)
                           ? -1
                           : 1;
      int tries = 0;
      do {
        field += step;
        if (field < 0) field = last;
        if (field > last) field = 0;
      } while (form->flags[field] == FieldShowOnly && ++tries <= last);
      if (form->flags[field] == FieldShowOnly) break;  // nothing editable
      continue;
    }

    char* text = form->texts[field];
    // Resolve the cursor's column and row once, so that the field is shown
    // again where it was edited.
    const int col = form->columns ? form->columns[field] : platform::conio::whereX();
    const int row = form->rows ? form->rows[field] : platform::conio::whereY();
    const int length = form->lengths ? form->lengths[field] : static_cast<int>(std::strlen(text));
    const int total = length * (row / 256 + 1);
    if (pos >= total) pos = total - 1;
    if (pos < 0) pos = 0;

    const int result = fldedit(pos, text, col, row, length, form->flags[field], colourScheme[5]);
    if (form->check && form->check(field, form) != 0) {
      // Edited anew from its start: the key that left it must not carry the
      // user on (a click to another field, or Enter straight through a
      // field that passes Enter on).
      pos = 0;
      lastkey = 0;
      continue;
    }
    const uint16_t key = printable(lastkey) ? KeyRight : lastkey;
    wnputs(text, col, row, length, displayAttr);

    if (backwardKey(key)) {
      --field;
      pos = 255;
      if (field >= 0) continue;
      field = last;
      if (grid) continue;
      lastkey = KeyUp;
      pos = key == KeyShiftTab ? 0 : 255;
      break;
    }
    if (forwardKey(key)) {
      ++field;
      pos = 0;
      if (field <= last) continue;
      field = 0;
      if (grid) continue;
      lastkey = KeyDown;
      break;
    }
    if (key == KeyUp) {
      if (!form->rows) break;
      pos = 0;
      if (field == 0) {
        field = last;
      } else {
        int f = firstOfRow(form, field);
        field = f == 0 ? 0 : firstOfRow(form, f - 1);
      }
      continue;
    }
    if (key == KeyDown) {
      if (!form->rows) break;
      pos = 0;
      if (field == last) {
        field = 0;
      } else {
        int f = field;
        while (f < last && rowOf(form, f + 1) == rowOf(form, field)) ++f;
        field = f + 1;
      }
      continue;
    }
    if (key == KeyCtrlPgDn && grid) {
      field = last;
      pos = 0;
      lastkey = KeyLeft;
      continue;
    }
    if (key == KeyCtrlPgUp && grid) {
      field = 0;
      pos = 0;
      lastkey = KeyRight;
      continue;
    }
    if (key != KeyUp && key != KeyDown && key != KeyCtrlPgDn && key != KeyCtrlPgUp) pos = result;
    break;
  }
  form->position = static_cast<uint16_t>(field * 256 + (pos & 0xFF));
}
