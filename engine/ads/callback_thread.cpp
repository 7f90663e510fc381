#include "engine/ads/callback_thread.hpp"

#include <exception>
#include <system_error>
#include <utility>

namespace eng::ads {

bool CallbackThread::startedLocked() {
    if (startTried_) return thread_.joinable();
    startTried_ = true;
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
    try {
        // Under mutex_: workerId_ is written before the worker reads anything.
        thread_ = std::thread([this] { run(); });
        workerId_ = thread_.get_id();
    } catch (const std::system_error&) {
        // No thread to be had: callbacks run on the caller's thread.
    }
#endif
    return thread_.joinable();
}

bool CallbackThread::threaded() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CallbackThread::setWaitForCallbacks(bool wait) {
    std::lock_guard lock(mutex_);
    wait_ = wait;
}

bool CallbackThread::waitsForCallbacks() const {
    std::lock_guard lock(mutex_);
    return wait_;
}

void CallbackThread::post(std::function<void()> work) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    if (!startedLocked()) {
        lock.unlock();
        runGuarded(work);
        return;
    }
    queue_.push_back(std::move(work));
    wake_.notify_one();
    if (wait_ && !onWorkerLocked()) idle_.wait(lock, [this] { return idleLocked() || stopping_; });
}

void CallbackThread::waitIdle() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || onWorkerLocked()) return;
    idle_.wait(lock, [this] { return idleLocked() || stopping_; });
}

std::vector<std::string> CallbackThread::takeFailures() {
    std::lock_guard lock(mutex_);
    return std::exchange(failures_, {});
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        runGuarded(work);
        work = nullptr; // what it captured goes here, on this thread, before idle is told
        lock.lock();
        busy_ = false;
        if (idleLocked()) idle_.notify_all();
    }
}

// A callback that throws must not end the thread or the program; the main thread reports it.
void CallbackThread::runGuarded(const std::function<void()>& work) {
    std::string failure;
    try {
        work();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    std::lock_guard lock(mutex_);
    failures_.push_back(std::move(failure));
}

} // namespace eng::ads
