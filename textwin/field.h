#pragma once
// The field editor and forms.
//
// A field is a fixed-width, blank-padded char array edited in place on the
// screen (no terminator inside the field). A form is a set of fields in one
// window, edited field by field with a check function after each one.

#include <cstdint>

// Field flags.
constexpr uint16_t FieldMaskBits = 0x0007;  // mask number; decimals of a numeric field
constexpr uint16_t FieldNumeric = 0x0008;   // reformatted as a number on leaving
constexpr uint16_t FieldUpper = 0x0010;  // typed letters upper case; numeric: blank leading zeros
constexpr uint16_t FieldLower = 0x0020;  // typed letters lower case; numeric: thousands separators
constexpr uint16_t FieldLeft = 0x0040;   // left-align on leaving
constexpr uint16_t FieldRight = 0x0080;  // right-align on leaving (with FieldLeft: centre)
constexpr uint16_t FieldCentre = 0x00C0;
constexpr uint16_t FieldShowOnly = 0x8000;  // exactly this value: never edited
// Any value with bit 15 set: fldedit returns at once when lastkey is Enter.

struct Form;
// Called after each field with the field number; non-zero rejects the field.
using FormCheck = int (*)(int field, Form* form);

struct Form {
  int16_t count;       // number of fields
  char** texts;        // the field texts
  uint8_t* columns;    // column of each field, or null (the cursor's)
  uint16_t* rows;      // row of each field, extra rows in the high byte, or null
  uint8_t* lengths;    // length of each field, or null (the string length)
  uint16_t* flags;     // field flags (needed by formedit)
  uint8_t* attribute;  // attribute of fields not being edited, or null (current)
  FormCheck check;     // may be null
  uint16_t position;   // where editing resumes: field * 256 + cursor position
};

// Mask table: entry n (null = no mask) is a text of the field's length whose
// non-blank characters are fixed positions.
extern const char* fieldMasks[8];
// Insert mode (off = overwrite); toggled by Ins, switched off by formedit.
extern bool insertMode;

// Edits a field from position pos. Column 0, row 0 and length 0 mean the
// cursor's column and row and the text's string length. Returns -1 when the
// user left the field to the left, its total length when leaving to the
// right, else the position where an unhandled key (left in lastkey) came.
int fldedit(int pos, char* text, int col, int row, int length, uint16_t flags, int attr);
// Shows every field's text, filling in missing columns, rows and lengths.
void formdraw(Form* form);
// Edits the form from its position until a key leaves it; stores the
// position back and leaves the ending key in lastkey.
void formedit(Form* form);
