// The thread an ad client calls the game back from, as a real ad library does from its own
// platform thread. Work posted here runs on the worker thread, one item at a time, in order.
//
// Waiting: by default `post` returns only once the worker has run the item (and whatever that
// item posted), so the main thread and the callbacks take turns in a fixed order: runs stay
// deterministic (tests, the headless runner) while the callbacks still run on another thread.
// With waiting off, `post` returns at once and the callbacks really run alongside the frame;
// `waitIdle` then settles them. Where the platform has no threads (a web build without
// pthreads) the item runs at once on the calling thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng::ads {

class CallbackThread {
  public:
    CallbackThread();
    // Drops the items still queued and joins the worker.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    void setWaitForCallbacks(bool wait);
    bool waitsForCallbacks() const;
    // Any thread. From the worker itself it only queues (a callback never waits for itself).
    void post(std::function<void()> work);
    // Blocks until nothing is queued or running.
    void waitIdle();
    bool threaded() const { return thread_.joinable(); }
    bool onWorker() const { return std::this_thread::get_id() == workerId_; }
    // What the callbacks threw since the last call, for the main thread to report.
    std::vector<std::string> takeFailures();

  private:
    void run();
    void runGuarded(const std::function<void()>& work);
    bool idleLocked() const { return queue_.empty() && !busy_; }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stopping_ = false;
    bool wait_ = true;
    std::thread::id workerId_;
    std::thread thread_; // last: started once everything above exists
};

} // namespace eng::ads
