// The field editor and forms.

#include "textwin/field.h"

#include <algorithm>
#include <cstring>

#include "platform/conio.h"
#include "solar/convert.h"
#include "textwin/draw.h"
#include "textwin/event.h"
#include "textwin/modulestate.h"
#include "textwin/screen.h"

const char* fieldMasks[8] = {};
bool insertMode = false;

void resetFieldState() {
  for (const char*& mask : fieldMasks) mask = nullptr;
  insertMode = false;
}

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

namespace {

// One field being edited: where it is on the screen and its mask.
struct FieldEdit {
  char* text;
  int col, row, length, attr;
  int firstRow, total;  // the first screen row; length times the rows
  const char* mask;

  void show() const { wnputs(text, col, row, length, attr); }
  int cellColumn(int pos) const { return col + pos % length; }
  int cellRow(int pos) const { return firstRow + pos / length; }
  void showCell(int pos) const {
    wnputc(static_cast<uint8_t>(text[pos]), cellColumn(pos), cellRow(pos), attr);
  }

  // A printable key at pos: inserted (pushing the rest on) or written over.
  void type(int pos, uint16_t key) const {
    if (insertMode && !mask) {
      std::memmove(text + pos + 1, text + pos, total - 1 - pos);
      text[pos] = static_cast<char>(key);
      show();
    } else {
      text[pos] = static_cast<char>(key);
      wnputc(key, cellColumn(pos), cellRow(pos), attr);
    }
  }
  // Every position from `from` on back to its mask character or a blank.
  void clearFrom(int from) const {
    for (int p = from; p < total; ++p) text[p] = maskAt(mask, p);
    show();
  }
  // Deletes the character at p, pulling the rest back; not in a masked field.
  void deleteAt(int p) const {
    if (mask) return;
    std::memmove(text + p, text + p + 1, total - p - 1);
    text[total - 1] = ' ';
    show();
  }
  int endOfText() const {
    int pos = total - 1;
    if (text[pos] == ' ')
      while (pos > 0 && text[pos - 1] == ' ') --pos;
    return pos;
  }
  int wordBack(int pos) const {
    if (--pos >= 0) {
      while (pos >= 0 && text[pos] == ' ') --pos;
      while (pos >= 0 && text[pos] != ' ') --pos;
      ++pos;
    }
    return pos;
  }
  int wordOn(int pos) const {
    while (pos < total && text[pos] != ' ') ++pos;
    while (pos < total && text[pos] == ' ') ++pos;
    return pos;
  }
  // A key that is no character: moves pos or changes the text. Returns false
  // for a key the editor does not handle, which ends the edit.
  bool command(uint16_t key, int& pos) const;
};

bool FieldEdit::command(uint16_t key, int& pos) const {
  switch (key) {
    case KeyCtrlA: clearFrom(pos); return true;
    case KeyCtrlY:
      pos = 0;
      clearFrom(0);
      return true;
    case KeyBackspace:
      if (--pos >= 0) deleteAt(pos);
      return true;
    case KeyDel: deleteAt(pos); return true;
    case KeyHome: pos = 0; return true;
    case KeyEnd: pos = endOfText(); return true;
    case KeyLeft: --pos; return true;
    case KeyRight: ++pos; return true;
    case KeyCtrlLeft: pos = wordBack(pos); return true;
    case KeyCtrlRight: pos = wordOn(pos); return true;
    case KeyIns:
      if (screenState.cursorState != kCursorFrozen) {
        insertMode = !insertMode;
        curset(kCursorVisible, insertMode ? kShapeInsert : kShapeNormal);
      }
      return true;
    default: return false;
  }
}

// The next key for the field, in the case its flags force.
uint16_t fieldkey(uint16_t flags) {
  lastkey = evget();
  if ((flags & FieldUpper) && lastkey >= 'a' && lastkey <= 'z') lastkey -= 32;
  if ((flags & FieldLower) && lastkey >= 'A' && lastkey <= 'Z') lastkey += 32;
  return lastkey;
}

}  // namespace

int fldedit(int pos, char* text, int col, int row, int length, uint16_t flags, int attr) {
  if (flags == FieldShowOnly || ((flags & 0x8000) && lastkey == KeyEnter)) return pos;
  if (col == 0) col = platform::conio::whereX();
  if ((row & 0xFF) == 0) row |= platform::conio::whereY();
  if (length == 0) length = static_cast<int>(std::strlen(text));
  if (length <= 0) return pos;
  const FieldEdit f{text,
                    col,
                    row,
                    length,
                    attr,
                    row & 0xFF,
                    length * (row / 256 + 1),
                    fieldMasks[flags & FieldMaskBits]};

  f.show();
  while (pos >= 0 && pos < f.total) {
    f.showCell(pos);
    if (maskAt(f.mask, pos) != ' ') {  // fixed: step over it the way the user went
      pos += (lastkey == KeyLeft || lastkey == KeyBackspace) ? -1 : 1;
      continue;
    }
    platform::conio::gotoXY(f.cellColumn(pos), f.cellRow(pos));
    const uint16_t key = fieldkey(flags);
    // The wheel has nothing to scroll in a field.
    if (key == MouseWheelUp || key == MouseWheelDown) continue;
    if (printable(key)) {
      f.type(pos++, key);
      continue;
    }
    f.showCell(pos);
    if (!f.command(key, pos)) break;
  }
  if (flags != 0) reformat(text, f.total, flags);
  f.show();
  return pos;
}

void formdraw(Form* form) {
  for (int i = 0; i < form->count; ++i) {
    if (form->columns && i > 0 && form->columns[i] == 0) {
      int prevLength =
          form->lengths ? form->lengths[i - 1] : static_cast<int>(std::strlen(form->texts[i - 1]));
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

namespace {

// The first editable field whose cells lie under the mouse pointer, or field.
int clickedfield(const Form* form, int field) {
  const ScreenArea a = screenState.area;
  for (int i = 0; i < form->count; ++i) {
    if (form->flags[i] == FieldShowOnly) continue;
    int col = form->columns ? form->columns[i] : platform::conio::whereX();
    int row = form->rows ? rowOf(form, i) : platform::conio::whereY();
    int len = form->lengths ? form->lengths[i] : static_cast<int>(std::strlen(form->texts[i]));
    int left = a.left + col - 1;
    if (mousePointer.row == a.top + row - 1 && mousePointer.col >= left &&
        mousePointer.col <= left + len - 1)
      return i;
  }
  return field;
}

// Moves off a shown-only field in the direction lastkey went, wrapping;
// false when the form has no field to edit.
bool passshowonly(const Form* form, int& field) {
  const int last = form->count - 1;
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
  return form->flags[field] != FieldShowOnly;
}

// Up: the first field of the row above (from field 0, the last field).
int fieldabove(const Form* form, int field) {
  if (field == 0) return form->count - 1;
  int f = firstOfRow(form, field);
  return f == 0 ? 0 : firstOfRow(form, f - 1);
}

// Down: the first field of the next row (from the last field, field 0).
int fieldbelow(const Form* form, int field) {
  const int last = form->count - 1;
  if (field == last) return 0;
  int f = field;
  while (f < last && rowOf(form, f + 1) == rowOf(form, field)) ++f;
  return f + 1;
}

// Where the key that ended a field's edit leads: true with the field and
// position to edit next, false when it leaves the form (lastkey then holds
// the key the caller sees, pos the position to store). result is what
// fldedit returned.
bool movefield(const Form* form, uint16_t key, int result, int& field, int& pos) {
  const int last = form->count - 1;
  const bool grid = form->rows && form->columns;
  if (backwardKey(key)) {
    --field;
    pos = 255;
    if (field >= 0) return true;
    field = last;
    if (grid) return true;
    lastkey = KeyUp;
    pos = key == KeyShiftTab ? 0 : 255;
    return false;
  }
  if (forwardKey(key)) {
    ++field;
    pos = 0;
    if (field <= last) return true;
    field = 0;
    if (grid) return true;
    lastkey = KeyDown;
    return false;
  }
  if (key == KeyUp || key == KeyDown) {
    if (!form->rows) return false;
    pos = 0;
    field = key == KeyUp ? fieldabove(form, field) : fieldbelow(form, field);
    return true;
  }
  if (key == KeyCtrlPgDn || key == KeyCtrlPgUp) {
    if (!grid) return false;
    // The key that leads on is one that passes a shown-only field over the
    // right way.
    field = key == KeyCtrlPgDn ? last : 0;
    pos = 0;
    lastkey = key == KeyCtrlPgDn ? KeyLeft : KeyRight;
    return true;
  }
  pos = result;
  return false;
}

}  // namespace

void formedit(Form* form) {
  int field = form->position / 256;
  int pos = form->position % 256;
  const int displayAttr = form->attribute ? *form->attribute : screenState.currentAttr;
  if (screenState.cursorState != kCursorFrozen) {
    insertMode = false;
    curset(kCursorVisible, kShapeNormal);
  }
  if (form->count <= 0) return;

  for (;;) {
    if (lastkey == MouseClick) field = clickedfield(form, field);
    field = std::clamp(field, 0, form->count - 1);
    if (form->flags[field] == FieldShowOnly) {
      if (!passshowonly(form, field)) break;  // nothing editable
      continue;
    }

    char* text = form->texts[field];
    // Resolve the cursor's column and row once, so that the field is shown
    // again where it was edited.
    const int col = form->columns ? form->columns[field] : platform::conio::whereX();
    const int row = form->rows ? form->rows[field] : platform::conio::whereY();
    const int length = form->lengths ? form->lengths[field] : static_cast<int>(std::strlen(text));
    const int total = length * (row / 256 + 1);
    pos = std::max(std::min(pos, total - 1), 0);

    const int result =
        fldedit(pos, text, col, row, length, form->flags[field], colourScheme[kSchemeFieldEdit]);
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
    if (!movefield(form, key, result, field, pos)) break;
  }
  form->position = static_cast<uint16_t>(field * 256 + (pos & 0xFF));
}
