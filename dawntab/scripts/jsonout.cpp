// --json: one JSON object per line (JSON Lines), the keys those of the CSV
// header in the same order; numbers bare, texts quoted, null for no event.

#include <cstdio>
#include <string>

#include "dawntab/chart/chartout.h"
#include "dawntab/scripts/scriptrows.h"

namespace {

// A JSON string (RFC 8259): the quote, the backslash and the controls below
// U+0020 escaped, nothing else. Names are UTF-8 by the outputs' one rule
// (scripttext.h), so the line is always valid UTF-8.
std::string jsonstring(const std::string& text) {
  std::string out = "\"";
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
  return out + "\"";
}

class JsonWriter : public RowWriter {
 public:
  void row(const ScriptRow& row) override {
    std::string line = "{";
    bool first = true;
    for (const ScriptValue& v : scriptvalues(row)) {
      line += first ? "" : ",";
      first = false;
      line += jsonstring(v.name) + ":";
      if (v.text.empty() && v.name != std::string("city") && v.name != std::string("zone"))
        line += "null";
      else
        line += v.number ? v.text : jsonstring(v.text);
    }
    chartwritescript(line + "}\n");
  }
};

}  // namespace

std::unique_ptr<RowWriter> makejsonwriter() { return std::make_unique<JsonWriter>(); }

std::string jsonfield(const std::string& value) { return jsonstring(value); }
