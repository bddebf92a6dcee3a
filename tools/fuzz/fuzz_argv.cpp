// dawntab's command line: the input's bytes split at NUL bytes into words
// after the program's name, through the option reader. Every refusal is a
// wrong argument: status 2 and one line that names the program, with no
// control byte of the input in it. What is taken is in range.

#include <getopt.h>

#include <string>
#include <string_view>
#include <vector>

#include "dawntab/cli/argumenterror.h"
#include "dawntab/cli/cli.h"
#include "dawntab/cli/jobsoption.h"
#include "dawntab/isodate.h"
#include "fuzz_endrun.h"
#include "fuzz_support.h"

namespace {

constexpr size_t kMostWords = 24;

// --help and --version print and exit, as they should; they are left out.
bool printsandexits(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (w == "--") return false;
    if (w == "--help" || w == "-h" || w == "--version") return true;
  }
  return false;
}

// getopt keeps its place in the words of the call before, which a refused
// line leaves in the middle of a word: a fresh start for every input.
void resetgetopt() {
  static char name[] = "dawntab";
  static char* none[] = {name, nullptr};
  static const option noOptions[] = {{nullptr, 0, nullptr, 0}};
  optind = 0;
  opterr = 0;
  while (getopt_long(1, none, "", noOptions, nullptr) != -1) {
  }
}

void checkmessage(const RunEnded& ended) {
  const std::string& m = ended.message;
  FUZZ_CHECK(ended.status == kUsageStatus);
  FUZZ_CHECK(m.rfind("dawntab: ", 0) == 0);
  FUZZ_CHECK(!m.empty() && m.back() == '\n');
  for (size_t i = 0; i + 1 < m.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(m[i]);
    FUZZ_CHECK(c >= 0x20 && c != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> words;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty() && words.size() < kMostWords) {
    size_t end = rest.find('\0');
    words.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  if (printsandexits(words)) return 0;
  std::vector<char*> argv;
  std::string program = "dawntab";
  argv.push_back(program.data());
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  resetgetopt();
  try {
    CommandLine line = readcommandline(static_cast<int>(argv.size() - 1), argv.data());
    if (line.jobs) FUZZ_CHECK(jobsvalue(*line.jobs).has_value());
    if (!line.places.empty()) {
      FUZZ_CHECK(daysfromcivil(line.from) <= daysfromcivil(line.to));
      FUZZ_CHECK(line.every >= 1);
    }
  } catch (const RunEnded& ended) {
    checkmessage(ended);
  }
  return 0;
}
