#pragma once
// Makes generated sprites on threads of its own, so that no sprite, however
// large (a full-screen desk takes over 100 ms), holds up a frame. The game
// thread asks for a sprite by key and collects the finished pictures, as
// bytes ready to upload, at its own pace. Large sprites are made one at a
// time, small ones beside them.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace QuillHost {

class SpriteWorker {
public:
    struct Job {
        std::string key;
        std::string name;
        float width = 0.f, height = 0.f, pixelsPerUnit = 1.f;
    };
    struct Result {
        std::string key;
        std::string name;
        int width = 0, height = 0;
        int padding = 0;
        std::vector<uint8_t> bgra; // B, G, R, A per pixel, rows top to bottom
        std::string problem;       // a name not understood
    };

    explicit SpriteWorker(int threads = 2);
    ~SpriteWorker();
    SpriteWorker(const SpriteWorker&) = delete;
    SpriteWorker& operator=(const SpriteWorker&) = delete;

    // Queues a sprite unless it is queued, being made or waiting to be
    // collected already.
    void request(Job job);
    bool isPending(const std::string& key) const;
    // Finished sprites, oldest first (at most `most`).
    std::vector<Result> collect(size_t most = SIZE_MAX);
    // Waits until nothing is queued or being made (screenshots).
    void waitIdle();
    size_t pending() const;

    // The work of one job, on whatever thread calls it.
    static Result make(const Job& job);

private:
    void run();
    static bool isLarge(const Job& job);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::set<std::string> pending_; // queued, being made, or made and not collected
    std::deque<Result> done_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
    // A large sprite is made in floats at several times its final size:
    // one at a time, so two of them never add up to the process's peak.
    std::mutex large_;
};

} // namespace QuillHost
