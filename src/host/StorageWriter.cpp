#include "host/StorageWriter.h"

#include "core/Debuger.h"

#include <exception>

#include <unistd.h>

namespace QuillHost {

StorageWriter::~StorageWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        if (ownerPid_ == ::getpid())
            thread_.join();
        else
            thread_.detach(); // a forked child's copy: the thread is its parent's
    }
}

void StorageWriter::ensureThread() {
    // In a forked child the thread object is a copy of the parent's: the
    // parent runs what it queued, the child starts its own thread.
    if (thread_.joinable() && ownerPid_ == ::getpid()) return;
    if (thread_.joinable()) {
        thread_.detach();
        queue_.clear();
        running_ = false;
    }
    ownerPid_ = ::getpid();
    thread_ = std::thread([this] { loop(); });
}

void StorageWriter::submit(std::string file, std::function<void()> job) {
    std::unique_lock lock(mutex_);
    ensureThread();
    if (!queue_.empty() && queue_.back().file == file) {
        queue_.back().run = std::move(job);
        return;
    }
    done_.wait(lock, [this] { return queue_.size() < maxQueued; });
    queue_.push_back({std::move(file), std::move(job)});
    lock.unlock();
    wake_.notify_one();
}

void StorageWriter::flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable() || ownerPid_ != ::getpid()) return;
    done_.wait(lock, [this] { return queue_.empty() && !running_; });
}

size_t StorageWriter::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

void StorageWriter::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping, and nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        done_.notify_all(); // room in the queue
        try {
            job.run();
        } catch (const std::exception& e) {
            QuillFrameWork::Debuger::LogError("Storage: writing \"" + job.file + "\" failed: " + e.what());
        }
        lock.lock();
        running_ = false;
        done_.notify_all();
    }
}

} // namespace QuillHost
