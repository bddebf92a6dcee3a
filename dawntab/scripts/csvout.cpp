// --csv: a header row of the value names, then one row per city and date,
// comma-separated, lines ending in CR LF (RFC 4180); a value with a comma, a
// quote or a line end is quoted, its quotes doubled. No event: an empty
// cell. Names are UTF-8 by the outputs' one rule (scripttext.h). A cell is
// written as it is, whatever a spreadsheet would make of it.

#include <string>

#include "dawntab/chart/chartout.h"
#include "dawntab/scripts/scriptrows.h"

namespace {

std::string csvcell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string cell = "\"";
  for (char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + "\"";
}

class CsvWriter : public RowWriter {
 public:
  void begin() override {
    std::string header;
    for (const ScriptValue& v : scriptvalues(ScriptRow{}))
      header += (header.empty() ? "" : ",") + std::string(v.name);
    chartwritescript(header + "\r\n");
  }
  void row(const ScriptRow& row) override {
    std::vector<ScriptValue> values = scriptvalues(row);
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + csvcell(values[i].text);
    chartwritescript(line + "\r\n");
  }
};

}  // namespace

std::unique_ptr<RowWriter> makecsvwriter() { return std::make_unique<CsvWriter>(); }

std::string csvfield(const std::string& value) { return csvcell(value); }
