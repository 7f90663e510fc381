// The thread an ad client calls the game back from, as a real ad library does from its own
// platform thread. Work posted here runs on the worker thread, one item at a time, in order.
//
// Waiting: by default `post` returns only once the worker has run the item (and whatever that
// item posted), so the main thread and the callbacks take turns in a fixed order: runs stay
// deterministic (tests, the headless runner) while the callbacks still run on another thread.
// With waiting off, `post` returns at once and the callbacks really run alongside the frame;
// `waitIdle` then settles them. Where the platform has no threads (a web build without
// pthreads) the item runs at once on the calling thread.
//
// The worker starts with the first item posted: a client that never calls back (the desktop's
// content-reading world) starts no thread, and a thread started while the desktop loads its
// window module would wait for the module's libraries to be in place.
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
    CallbackThread() = default;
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
    // Whether the items run on the worker (once one has been posted).
    bool threaded() const;
    // What the callbacks threw since the last call, for the main thread to report.
    std::vector<std::string> takeFailures();

  private:
    void run();
    void runGuarded(const std::function<void()>& work);
    bool idleLocked() const { return queue_.empty() && !busy_; }
    // Starts the worker if it has not been tried yet; whether there is one.
    bool startedLocked();
    bool onWorkerLocked() const { return std::this_thread::get_id() == workerId_; }

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::string> failures_;
    bool busy_ = false;
    bool stopping_ = false;
    bool wait_ = true;
    bool startTried_ = false;
    std::thread::id workerId_;
    std::thread thread_; // started under mutex_ by the first post
};

} // namespace eng::ads
