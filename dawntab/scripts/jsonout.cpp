// --json: one JSON object per line (JSON Lines), the keys those of the CSV
// header in the same order; numbers bare, texts quoted, null for no event.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "dawntab/chart/chartout.h"
#include "dawntab/scripts/scriptrows.h"

namespace {

// A JSON string (RFC 8259): the quote, the backslash and the controls below
// U+0020 escaped, nothing else. Names are UTF-8 by the outputs' one rule
// (scripttext.h), so the line is always valid UTF-8.
void appendjsonstring(std::string& out, std::string_view text) {
  out += '"';
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += ch;
    }
  }
  out += '"';
}

class JsonWriter : public RowWriter {
 public:
  void row(const ScriptRow& row) override {
    line_ = "{";
    bool first = true;
    for (const ScriptValue& v : values_.fill(row)) {
      if (!first) line_ += ',';
      first = false;
      appendjsonstring(line_, v.name);
      line_ += ':';
      if (v.text.empty() && std::strcmp(v.name, "city") != 0 && std::strcmp(v.name, "zone") != 0)
        line_ += "null";
      else if (v.number)
        line_ += v.text;
      else if (!v.plain)
        appendjsonstring(line_, v.text);
      else
        line_.append("\"").append(v.text).append("\"");
    }
    line_ += "}\n";
    chartwritescript(line_);
  }

 private:
  ScriptValues values_;
  std::string line_;
};

}  // namespace

std::unique_ptr<RowWriter> makejsonwriter() { return std::make_unique<JsonWriter>(); }

std::string jsonfield(const std::string& value) {
  std::string out;
  appendjsonstring(out, value);
  return out;
}
