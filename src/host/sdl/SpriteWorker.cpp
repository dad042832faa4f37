#include "host/sdl/SpriteWorker.h"

#include "host/sdl/SpriteGenerator.h"

#include <malloc.h>
#include <utility>

namespace QuillHost {

SpriteWorker::SpriteWorker(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

SpriteWorker::~SpriteWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void SpriteWorker::request(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!pending_.insert(job.key).second) return;
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool SpriteWorker::isPending(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return pending_.count(key) != 0;
}

size_t SpriteWorker::pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

std::vector<SpriteWorker::Result> SpriteWorker::collect(size_t most) {
    std::vector<Result> out;
    std::lock_guard lock(mutex_);
    while (!done_.empty() && out.size() < most) {
        pending_.erase(done_.front().key);
        out.push_back(std::move(done_.front()));
        done_.pop_front();
    }
    return out;
}

void SpriteWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

SpriteWorker::Result SpriteWorker::make(const Job& job) {
    Result r;
    r.key = job.key;
    r.name = job.name;
    SpriteImage img = SpriteGenerator::generate(job.name, job.width, job.height, job.pixelsPerUnit, &r.problem);
    r.width = img.width();
    r.height = img.height();
    r.padding = img.padding;
    r.bgra = img.toBytes();
    // ARGB8888 in memory is B, G, R, A: what render targets use natively.
    for (size_t i = 0; i + 3 < r.bgra.size(); i += 4) std::swap(r.bgra[i], r.bgra[i + 2]);
    return r;
}

bool SpriteWorker::isLarge(const Job& job) {
    // A quarter of a million pixels: what gets a texture of its own.
    return double(job.width) * double(job.height) * double(job.pixelsPerUnit) * double(job.pixelsPerUnit) > 512.0 * 512.0;
}

void SpriteWorker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        Result r;
        if (isLarge(job)) {
            std::lock_guard one(large_);
            r = make(job);
        } else {
            r = make(job);
        }
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            done_.push_back(std::move(r));
            --busy_;
            last = queue_.empty() && busy_ == 0;
        }
        idle_.notify_all();
        // A sprite is drawn in floats, many times its finished size: once
        // the queue is empty, give those pages back instead of keeping them
        // as holes in the heap.
        if (last) malloc_trim(0);
    }
}

} // namespace QuillHost
