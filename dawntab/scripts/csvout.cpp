// --csv: a header row of the value names, then one row per city and date,
// comma-separated, lines ending in CR LF (RFC 4180); a value with a comma, a
// quote or a line end is quoted, its quotes doubled. No event: an empty
// cell. Names are UTF-8 by the outputs' one rule (scripttext.h). A cell is
// written as it is, whatever a spreadsheet would make of it.

#include <string>
#include <string_view>

#include "dawntab/chart/chartout.h"
#include "dawntab/scripts/scriptrows.h"

namespace {

// A plain loop: find_first_of looks each byte up in the set with a call of
// its own, a tenth of a row's time.
bool needsquotes(std::string_view text) {
  for (char c : text)
    if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
  return false;
}

void appendcell(std::string& line, std::string_view text) {
  if (!needsquotes(text)) {
    line += text;
    return;
  }
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

class CsvWriter : public RowWriter {
 public:
  void begin() override {
    std::string header;
    for (const ScriptValue& v : values_.fill(ScriptRow{}))
      header += (header.empty() ? "" : ",") + std::string(v.name);
    chartwritescript(header + "\r\n");
  }
  void row(const ScriptRow& row) override {
    const std::vector<ScriptValue>& values = values_.fill(row, ',');
    bool asTheyStand = true;
    for (const ScriptValue& v : values)
      if (!v.plain && needsquotes(v.text)) asTheyStand = false;
    if (asTheyStand) {
      // The buffer is the line: its values and commas.
      std::string& line = values_.text();
      line += "\r\n";
      chartwritescript(line);
      return;
    }
    line_.clear();
    bool first = true;
    for (const ScriptValue& v : values) {
      if (!first) line_ += ',';
      first = false;
      if (v.plain)
        line_ += v.text;
      else
        appendcell(line_, v.text);
    }
    line_ += "\r\n";
    chartwritescript(line_);
  }

 private:
  ScriptValues values_;
  std::string line_;
};

}  // namespace

std::unique_ptr<RowWriter> makecsvwriter() { return std::make_unique<CsvWriter>(); }

std::string csvfield(const std::string& value) {
  std::string cell;
  appendcell(cell, value);
  return cell;
}
