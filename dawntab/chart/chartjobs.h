#pragma once
// The chart lines of the command line's places and dates, made on several
// threads a batch at a time and handed back in order. The calling thread
// hands out the lines and takes the finished batches; each worker has its
// own ChartLineMaker. One job makes every line on the calling thread.

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dawntab/chart/chartline.h"
#include "dawntab/input/givenline.h"

struct ChartBatch {
  std::vector<GivenLine> lines;
  size_t count = 0;
  std::string text;  // the count lines, chartlinelength() bytes each
  bool done = false;
};

// Threads to use by default, the calling thread among them: the processors
// this process may run on (its affinity mask), so that no two share one.
int defaultchartjobs();

class ChartJobs {
 public:
  // The format must have been read and found good (chartformaterror).
  explicit ChartJobs(int jobs);
  ~ChartJobs();
  ChartJobs(const ChartJobs&) = delete;
  ChartJobs& operator=(const ChartJobs&) = delete;

  // The next batch in order, its lines made; null after the last.
  // Valid until the next call.
  const ChartBatch* next();

 private:
  void work();
  bool fill(ChartBatch& batch);

  ChartLineMaker own_;  // the calling thread's, when there are no workers
  std::vector<std::unique_ptr<ChartBatch>> ring_;
  size_t taken_ = 0;      // batches handed back (the last one may still be in use)
  size_t submitted_ = 0;  // batches filled and given to the workers
  bool inputDone_ = false;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable batchDone_;
  std::vector<ChartBatch*> queue_;  // filled, not yet taken by a worker
  size_t queueAt_ = 0;
  bool stopping_ = false;
};
