#pragma once
// Work handed out in order and taken back in order: the calling thread
// prepares slots (at most `depth` at a time), the workers (and the calling
// thread, while the oldest slot is not done) do their work, and the calling
// thread consumes the finished slots in the order they were prepared. With
// no workers the calling thread does everything, in the same order.
//
// A thread the system refuses (a process or memory limit) leaves the work to
// those there are, or to the calling thread.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

template <class Slot>
class OrderedJobs {
 public:
  using Work = std::function<void(Slot&)>;
  OrderedJobs(int workers, size_t depth, Work work) : work_(std::move(work)) {
    for (size_t i = 0; i < depth; ++i) ring_.push_back(std::make_unique<Entry>());
    for (int i = 0; i < workers; ++i) {
      try {
        workers_.emplace_back([this] { serve(); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  ~OrderedJobs() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  size_t depth() const { return ring_.size(); }
  size_t workers() const { return workers_.size(); }
  Slot& slot(size_t index) { return ring_[index % ring_.size()]->slot; }

  // prepare(slot, index): false when there is nothing more. consume(slot):
  // false stops the run (slots in work are finished first).
  void run(const std::function<bool(Slot&, size_t)>& prepare,
           const std::function<bool(Slot&)>& consume) {
    size_t prepared = 0, consumed = 0;
    bool more = true;
    for (;;) {
      while (more && prepared < consumed + ring_.size()) {
        Entry& entry = *ring_[prepared % ring_.size()];
        if (!prepare(entry.slot, prepared)) {
          more = false;
          break;
        }
        bool wake;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          entry.done = false;
          posted_ = prepared + 1;
          wake = idle_ > 0;
        }
        // A busy worker takes the slot when it comes back: no wake-up.
        if (wake) ready_.notify_one();
        ++prepared;
      }
      if (consumed == prepared) break;
      Entry& oldest = *ring_[consumed % ring_.size()];
      std::unique_lock<std::mutex> lock(mutex_);
      while (!oldest.done) {
        if (taken_ < posted_) {
          // Nothing to write yet: help with the work.
          Entry& entry = *ring_[taken_++ % ring_.size()];
          lock.unlock();
          work_(entry.slot);
          lock.lock();
          entry.done = true;
          continue;
        }
        waiting_ = true;
        done_.wait(lock, [&] { return oldest.done || taken_ < posted_; });
        waiting_ = false;
      }
      lock.unlock();
      ++consumed;
      if (!consume(oldest.slot)) break;
    }
    // Whatever is still in work finishes before the slots are used again.
    std::unique_lock<std::mutex> lock(mutex_);
    posted_ = taken_;
    waiting_ = true;
    done_.wait(lock, [&] { return busy_ == 0; });
    waiting_ = false;
  }

 private:
  struct Entry {
    Slot slot;
    bool done = true;
  };
  void serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || taken_ < posted_; });
      --idle_;
      if (stopping_) return;
      Entry& entry = *ring_[taken_++ % ring_.size()];
      ++busy_;
      lock.unlock();
      work_(entry.slot);
      lock.lock();
      entry.done = true;
      --busy_;
      if (waiting_) done_.notify_one();
    }
  }

  Work work_;
  std::vector<std::unique_ptr<Entry>> ring_;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable done_;
  size_t posted_ = 0;     // slots prepared and handed out
  size_t taken_ = 0;      // slots a thread has begun
  size_t busy_ = 0;       // workers inside work_
  size_t idle_ = 0;       // workers waiting for a slot
  bool waiting_ = false;  // the calling thread waits for a slot to be done
  bool stopping_ = false;
};
