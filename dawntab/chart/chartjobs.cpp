#include "dawntab/chart/chartjobs.h"

#include <sched.h>
#include <algorithm>
#include <system_error>

#include "dawntab/chart/chartline.h"

namespace {
// Lines a batch: enough that handing a batch over costs nothing beside its
// work, few enough that the batches in flight stay small.
constexpr size_t kBatchLines = 1024;
constexpr int kJobsMax = 64;
}  // namespace

int defaultchartjobs() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

ChartJobs::ChartJobs(int jobs) {
  jobs = std::clamp(jobs, 1, kJobsMax);
  // No more threads than there are batches to make.
  size_t batches = (givenlinecount() + kBatchLines - 1) / kBatchLines;
  if (static_cast<size_t>(jobs) > batches + 1) jobs = static_cast<int>(batches + 1);
  if (jobs > 1) {
    // The calling thread counts among the jobs. A thread the system refuses
    // (a process or memory limit) leaves the work to those there are, or to
    // the calling thread.
    for (int i = 0; i < jobs - 1; ++i) {
      try {
        workers_.emplace_back([this] { work(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  size_t depth = workers_.empty() ? 1 : 2 * workers_.size();
  for (size_t i = 0; i < depth; ++i) {
    auto batch = std::make_unique<ChartBatch>();
    batch->lines.resize(std::clamp<size_t>(givenlinecount(), 1, kBatchLines));
    ring_.push_back(std::move(batch));
  }
}

ChartJobs::~ChartJobs() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workReady_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool ChartJobs::fill(ChartBatch& batch) {
  batch.count = nextgivenlines(batch.lines.data(), batch.lines.size());
  batch.done = false;
  return batch.count > 0;
}

void ChartJobs::work() {
  ChartLineMaker maker;
  const size_t length = chartlinelength();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    workReady_.wait(lock, [this] { return stopping_ || queueAt_ < queue_.size(); });
    if (stopping_) return;
    ChartBatch* batch = queue_[queueAt_++];
    if (queueAt_ == queue_.size()) {
      queue_.clear();
      queueAt_ = 0;
    }
    lock.unlock();
    batch->text.resize(batch->count * length);
    for (size_t i = 0; i < batch->count; ++i)
      maker.make(batch->lines[i], batch->text.data() + i * length);
    lock.lock();
    batch->done = true;
    batchDone_.notify_one();
  }
}

const ChartBatch* ChartJobs::next() {
  const size_t depth = ring_.size();
  if (workers_.empty()) {
    // One job: read a batch, make its lines, hand it back.
    ChartLineMaker& maker = own_;
    ChartBatch& batch = *ring_[0];
    if (inputDone_ || !fill(batch)) {
      inputDone_ = true;
      return nullptr;
    }
    const size_t length = chartlinelength();
    batch.text.resize(batch.count * length);
    for (size_t i = 0; i < batch.count; ++i)
      maker.make(batch.lines[i], batch.text.data() + i * length);
    return &batch;
  }
  // The batch handed back last time is free again; keep every free batch
  // filled and queued, then wait for the oldest.
  while (!inputDone_ && submitted_ < taken_ + depth) {
    ChartBatch& batch = *ring_[submitted_ % depth];
    if (!fill(batch)) {
      inputDone_ = true;
      break;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(&batch);
    }
    workReady_.notify_one();
    ++submitted_;
  }
  if (taken_ == submitted_) return nullptr;
  ChartBatch& oldest = *ring_[taken_ % depth];
  {
    std::unique_lock<std::mutex> lock(mutex_);
    batchDone_.wait(lock, [&oldest] { return oldest.done; });
  }
  ++taken_;
  return &oldest;
}
