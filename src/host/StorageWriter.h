#pragma once
// One thread that does the data folder's file writes, so a save never
// stalls a frame. Jobs run one at a time in the order they were handed in;
// a job for a file whose previous job is still the last one waiting replaces
// it (the newer content wins and nothing else moves ahead of it), so a store
// rewritten every frame costs one write, not sixty. flush() waits until
// every job handed in has run; whoever reads a file back calls it first.
// The queue is bounded: when the disk falls far behind, submit() waits.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <sys/types.h>

namespace QuillHost {

class StorageWriter {
public:
    StorageWriter() = default;
    // Runs what is still waiting, then ends the thread.
    ~StorageWriter();
    StorageWriter(const StorageWriter&) = delete;
    StorageWriter& operator=(const StorageWriter&) = delete;

    // Queues a write of `file` (a full path: the key of coalescing).
    void submit(std::string file, std::function<void()> job);
    // Returns once every job submitted so far has run.
    void flush();
    // Jobs waiting or running.
    size_t pending() const;

    static constexpr size_t maxQueued = 64;

private:
    struct Job {
        std::string file;
        std::function<void()> run;
    };
    void ensureThread();
    void loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<Job> queue_;
    bool running_ = false; // a job is being run
    bool stopping_ = false;
    std::thread thread_;
    pid_t ownerPid_ = 0; // the process that started thread_
};

} // namespace QuillHost
