#include "dawntab/chart/chartcores.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "dawntab/chart/chartline.h"
#include "dawntab/chart/chartout.h"
#include "dawntab/failure.h"
#include "dawntab/input/driver.h"
#include "dawntab/input/driverchunks.h"
#include "dawntab/orderedjobs.h"
#include "dawntab/setup/settings.h"
#include "dawntab/showntext.h"
#include "solar/citydb.h"

namespace {

// Bytes that all the ranges in work hold at most among them.
constexpr uint64_t kBudget = 3 * 1024 * 1024;
constexpr int kShortestLine = 36;
// Bytes of driver that are worth starting a thread for.
constexpr uint64_t kBytesAThread =
    16 * 1024;  // a chart line that passes the check reaches its date

struct ChartSlot {
  uint64_t k = 0;
  std::string bytes;
  struct Line {
    uint32_t at;
    uint16_t length;
    uint16_t city;
    uint8_t spacing;  // counted lines: spacing lines and the chart line
  };
  std::vector<Line> lines;
  size_t pending = 0;  // the first lines, whose city is that of the line before the range
  bool parsed = false;
  uint16_t leadingCity = 0;  // the city of the pending lines
  uint32_t startCount = 0;   // lines on the page before the first
  std::string out;
  std::string error;
};

// What a range leaves to the next: the page's count, the name of the last
// chart line (24 NULs before the first) and its city.
struct Carry {
  uint32_t lineCount = 0;
  char previousName[kCityNameWidth] = {};
  uint16_t city = 0;
  bool anyLine = false;
};

class ChartCores {
 public:
  ChartCores(int jobs, uint32_t lineCount, std::string footer) {
    bytes_ = driverbytes();
    pageLength_ = static_cast<uint32_t>(chartSettings.pageLength);
    for (const std::string& heading : chartSettings.headings) {
      if (heading.empty()) continue;
      pageBreak_ += heading;
      showcontrols(pageBreak_.data() + pageBreak_.size() - heading.size(), heading.size());
      pageBreak_ += '\n';
      ++headings_;
    }
    showcontrols(footer.data(), footer.size());
    pageBreak_ = footer + "\n\f" + pageBreak_;
    carry_.lineCount = lineCount;
    workers_ = chartworkers(jobs, bytes_, kBytesAThread);
    // Ranges in work beside those being made, so that a thread the system
    // holds back for a moment does not hold up the others at once.
    const size_t workers = static_cast<size_t>(workers_);
    depth_ = workers > 0 ? 2 * workers + 4 : 1;
    // The most a byte of driver can become: its line, the spacing and, on
    // the shortest pages, a page break each line.
    uint64_t linesPerPage =
        std::max<uint64_t>(1, pageLength_ > headings_ + 9 ? (pageLength_ - headings_) / 9 : 1);
    uint64_t perLine = chartlinelength() + 9 + pageBreak_.size() / linesPerPage;
    chunk_ = chunkbytes(depth_, kBudget, 2 + perLine / kShortestLine);
  }

  uint32_t run() {
    std::string error;
    {
      OrderedJobs<ChartSlot> pool(workers_, depth_, [this](ChartSlot& slot) { work(slot); });
      pool_ = &pool;
      pool.run(
          [this](ChartSlot& slot, size_t k) {
            std::lock_guard<std::mutex> lock(foldMutex_);
            slot.k = k;
            slot.parsed = false;
            return bytes_.begin + k * chunk_ < bytes_.end;
          },
          [&error](ChartSlot& slot) {
            if (!slot.error.empty()) {
              error = slot.error;
              return false;
            }
            chartwriteraw(slot.out);
            return true;
          });
    }
    pool_ = nullptr;
    if (!error.empty()) endrun(error);
    return carry_.lineCount;
  }

 private:
  int spacing(bool same) const {
    return same ? chartSettings.sameCitySpacing : chartSettings.newCitySpacing;
  }

  // The lines of the range and their cities (as far as the range tells).
  void parse(ChartSlot& slot) {
    uint64_t start;
    slot.lines.clear();
    slot.pending = 0;
    slot.error.clear();
    readchunk(bytes_, chunk_, slot.k, slot.bytes, start);
    char previous[kCityNameWidth];
    bool any = false;
    int city = -1;
    forpieces(slot.bytes.data(), slot.bytes.size(), [&](const char* line, int length) {
      if (!slot.error.empty() || !ischartline(line, length)) return;
      DriverRecord record;
      fillrecord(record, line, length);
      bool blank = blankcity(record.text);
      bool same = any && std::memcmp(record.text, previous, kCityNameWidth) == 0;
      bool lookup = (!any && slot.k == 0) || (!blank && !same);
      if (lookup) {
        city = lookupcity(record.text);
        // Only a file that changed since the check gets here.
        if (city < 0) slot.error = citynotfound(record);
      } else if (city < 0) {
        ++slot.pending;
      }
      uint8_t counted = static_cast<uint8_t>(spacing(blank || same));
      slot.lines.push_back({static_cast<uint32_t>(line - slot.bytes.data()),
                            static_cast<uint16_t>(length),
                            static_cast<uint16_t>(city < 0 ? 0 : city), counted});
      std::memcpy(previous, record.text, kCityNameWidth);
      any = true;
    });
  }

  // The range's start on the page and the city of its first lines, from
  // the range before; then what it leaves to the next.
  void fold(ChartSlot& slot) {
    if (slot.lines.empty()) return;
    ChartSlot::Line& first = slot.lines.front();
    const char* text = slot.bytes.data() + first.at;
    DriverRecord record;
    fillrecord(record, text, first.length);
    first.spacing = static_cast<uint8_t>(
        spacing(blankcity(record.text) ||
                std::memcmp(record.text, carry_.previousName, kCityNameWidth) == 0));
    if (slot.pending > 0) {
      if (carry_.anyLine) {
        slot.leadingCity = carry_.city;
      } else {
        // The file's first chart line is looked up, five blanks or not.
        int city = lookupcity(record.text);
        if (city < 0) slot.error = citynotfound(record);
        slot.leadingCity = static_cast<uint16_t>(city < 0 ? 0 : city);
      }
    }
    slot.startCount = carry_.lineCount;
    uint32_t count = carry_.lineCount;
    for (const ChartSlot::Line& line : slot.lines) {
      if (pageLength_ != 0 && count >= pageLength_) count = headings_;
      count += line.spacing;
    }
    carry_.lineCount = count;
    const ChartSlot::Line& last = slot.lines.back();
    fillrecord(record, slot.bytes.data() + last.at, last.length);
    std::memcpy(carry_.previousName, record.text, kCityNameWidth);
    carry_.city = slot.pending == slot.lines.size() ? slot.leadingCity : last.city;
    carry_.anyLine = true;
  }

  void work(ChartSlot& slot) {
    parse(slot);
    {
      std::unique_lock<std::mutex> lock(foldMutex_);
      slot.parsed = true;
      // Every range read in file order so far learns its start.
      for (;;) {
        ChartSlot& next = pool_->slot(frontier_);
        if (!next.parsed || next.k != frontier_) break;
        fold(next);
        ++frontier_;
      }
      if (foldWaiters_ > 0) folded_.notify_all();
      if (frontier_ <= slot.k) {
        ++foldWaiters_;
        folded_.wait(lock, [&] { return frontier_ > slot.k; });
        --foldWaiters_;
      }
    }
    slot.out.clear();
    if (!slot.error.empty()) return;
    thread_local ChartLineMaker maker;
    const size_t length = chartlinelength();
    uint32_t count = slot.startCount;
    for (size_t i = 0; i < slot.lines.size(); ++i) {
      const ChartSlot::Line& line = slot.lines[i];
      if (pageLength_ != 0 && count >= pageLength_) {
        slot.out += pageBreak_;
        count = headings_;
      }
      slot.out.append(line.spacing - 1u, '\n');
      DriverRecord record;
      fillrecord(record, slot.bytes.data() + line.at, line.length);
      record.cityIndex = i < slot.pending ? slot.leadingCity : line.city;
      size_t at = slot.out.size();
      slot.out.resize(at + length + 1);
      maker.make(record, slot.out.data() + at);
      showcontrols(slot.out.data() + at, length);
      slot.out[at + length] = '\n';
      count += line.spacing;
    }
  }

  DriverBytes bytes_;
  uint32_t pageLength_ = 0;
  uint32_t headings_ = 0;
  std::string pageBreak_;  // the footer and the next page's headings
  int workers_ = 0;
  size_t depth_ = 1;
  uint64_t chunk_ = 0;
  OrderedJobs<ChartSlot>* pool_ = nullptr;
  std::mutex foldMutex_;
  std::condition_variable folded_;
  size_t frontier_ = 0;  // the first range not yet folded
  size_t foldWaiters_ = 0;
  Carry carry_;
};

}  // namespace

uint32_t printcharted(int jobs, uint32_t lineCount, const std::string& footer) {
  ChartCores cores(jobs, lineCount, footer);
  return cores.run();
}
