/*
 * Keeps GPU textures in two maps, pictures by path and generated sprites by name, size and scale
 * step, and stamps each entry with the frame it was last asked for. Sprites come either from
 * worker threads, in which case collectSprites() uploads finished ones and sprite() returns null
 * or a coarser version until then, or from the calling thread under a time budget. Both routes end
 * in keepSprite(), which also ticks off what prepare() ordered. endFrame() sets the frame number
 * used for stamps, resets the per-frame counters and releases stale entries, so pointers handed
 * out earlier may dangle after it.
 */
#include "host/sdl/TextureCache.h"

#include "host/Resources.h"
#include "host/sdl/PostTexture.h"
#include "host/sdl/SpriteGenerator.h"
#include "host/sdl/SpriteWorker.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {
// One line per name, however often it is asked for.
void logOnce(const std::string& text) {
    static std::set<std::string> said;
    // The whole message is the key, so the same picture failing for a different reason is still
    // logged.
    if (said.insert(text).second) Debuger::LogWarning(text);
}

// The caller owns the surface and must free it. Null covers a file not found, one SDL_image cannot
// read, and a failed conversion.
SDL_Surface* loadSurface(const std::string& path) {
    auto file = Resources::instance().findFile(path, {".png", ".jpg", ".jpeg", ".bmp", ".tga"});
    if (!file) return nullptr;
    SDL_Surface* raw = IMG_Load(file->c_str());
    if (!raw) {
        logOnce("picture " + *file + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, which is the order
    // upload() expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return rgba;
}
} // namespace

TextureCache::TextureCache(DrawDevice& device, int spriteThreads) : device_(device) {
    // A null worker_ is what the other methods test to choose between asking the threads and
    // making a sprite on the spot.
    if (spriteThreads > 0) worker_ = std::make_unique<SpriteWorker>(spriteThreads);
    const unsigned char w[4 * 4 * 4] = {
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    white_ = upload(4, 4, w);
    white_.texture.solid = true;
}

// The cache owns these textures but only refers to the device, so the device must outlive it.
TextureCache::~TextureCache() {
    worker_.reset();
    for (auto* m : {&images_, &sprites_})
        for (auto& [k, t] : *m) device_.release(t.texture);
    device_.release(white_.texture);
    device_.release(placeholder_.texture);
}

// Swaps red and blue in a copy, leaving the caller's pixels alone. Generated sprites arrive as
// BGRA and go straight to uploadBgra().
CachedTexture TextureCache::upload(int width, int height, const unsigned char* rgba) {
    std::vector<unsigned char> bgra(rgba, rgba + size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    return uploadBgra(width, height, bgra.data());
}

CachedTexture TextureCache::uploadBgra(int width, int height, const unsigned char* bgra) {
    CachedTexture t;
    t.width = width;
    t.height = height;
    t.texture = device_.upload(width, height, bgra, width * 4);
    return t;
}

const CachedTexture& TextureCache::white() { return white_; }

const CachedTexture& TextureCache::placeholder() {
    if (!placeholder_.texture) {
        // Magenta and black squares with a pale cross: plainly "missing".
        const int n = 32;
        std::vector<unsigned char> px(size_t(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                bool check = ((x / 8) + (y / 8)) % 2 == 0;
                // Two diagonals, each three pixels wide, win over the squares. Pixel (10, 12) is 2
                // off one diagonal and 9 off the other, so it is no cross; its square is 1 + 1 =
                // 2, even, hence coloured.
                bool cross = std::abs(x - y) <= 1 || std::abs(x - (n - 1 - y)) <= 1;
                unsigned char* p = &px[(size_t(y) * n + size_t(x)) * 4];
                p[0] = cross ? 240 : (check ? 200 : 30);
                p[1] = cross ? 240 : (check ? 30 : 30);
                p[2] = cross ? 240 : (check ? 160 : 30);
                p[3] = 255;
            }
        placeholder_ = upload(n, n, px.data());
    }
    return placeholder_;
}

const CachedTexture& TextureCache::image(const std::string& path) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        CachedTexture t;
        if (SDL_Surface* s = loadSurface(path)) {
            SDL_LockSurface(s);
            std::vector<unsigned char> rows(size_t(s->w) * size_t(s->h) * 4);
            // Copied row by row because a surface's pitch may be larger than width * 4, while
            // upload() takes tightly packed rows.
            for (int y = 0; y < s->h; ++y)
                std::copy_n(static_cast<unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(s->w) * 4,
                            rows.data() + size_t(y) * size_t(s->w) * 4);
            SDL_UnlockSurface(s);
            t = upload(s->w, s->h, rows.data());
            SDL_FreeSurface(s);
        } else if (int w = 0, h = 0; PostTexture::knows(path)) {
            std::vector<unsigned char> px;
            if (PostTexture::generate(path, w, h, px)) t = upload(w, h, px.data());
        } else {
            logOnce("picture \"" + path + "\" is missing; a placeholder is shown");
        }
        // A failed load is stored too, with an empty texture, so the disk is not searched again on
        // each call. It is tried again only after endFrame() has dropped the entry.
        it = images_.emplace(path, t).first;
    }
    it->second.lastUsed = frame_;
    if (!it->second.texture) return placeholder();
    return it->second;
}

const CachedTexture* TextureCache::imageIfPresent(const std::string& path) {
    if (path.empty()) return nullptr;
    const CachedTexture& t = image(path);
    // Comparing addresses works because image() returns the placeholder_ member itself for a
    // missing picture.
    return &t == &placeholder_ ? nullptr : &t;
}

// Keeps nothing in the cache: each call decodes or generates the pixels anew into the caller's
// vector.
bool TextureCache::loadPixels(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba) {
    SDL_Surface* s = loadSurface(path);
    if (!s) return PostTexture::generate(path, width, height, rgba);
    width = s->w;
    height = s->h;
    rgba.resize(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y)
        std::copy_n(static_cast<unsigned char*>(s->pixels) + size_t(y) * size_t(s->pitch), size_t(width) * 4,
                    rgba.data() + size_t(y) * size_t(width) * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

// For example 1.3 has log2 of about 0.38, doubled 0.76, rounded up to 1, halved 0.5, giving a step
// of about 1.41. The floor of 0.01 keeps zero or negative input out of log2.
float TextureCache::spriteScaleStep(float ppu) {
    // Steps of a half octave, so at most ~41% more pixels than needed.
    float step = std::exp2(std::ceil(std::log2(std::max(ppu, 0.01f)) * 2.f) / 2.f);
    return std::clamp(step, 0.25f, 6.f);
}

TextureCache::SpriteKey TextureCache::keyOf(const std::string& name, float width, float height, float ppu) {
    // Sizes to half units so layout jitter does not make new sprites.
    SpriteKey k;
    // A width of 100.2 becomes 100 and 100.3 becomes 100.5; the minimum of 1 keeps empty
    // rectangles from asking for an empty sprite.
    k.width = std::max(1.f, std::round(width * 2.f) / 2.f);
    k.height = std::max(1.f, std::round(height * 2.f) / 2.f);
    k.step = spriteScaleStep(ppu);
    // Keep a single sprite within a sane number of pixels.
    while (k.step > 0.25f && k.width * k.height * k.step * k.step > 4.0e6f) k.step /= std::sqrt(2.f);
    // The step comes last, so all steps of one sprite sit side by side in the sorted map and
    // sprite() can read the number back from behind the base.
    k.base = name + "|" + std::to_string(k.width) + "x" + std::to_string(k.height) + "@";
    k.key = k.base + std::to_string(k.step);
    return k;
}

void TextureCache::prepare(const std::vector<SpriteOrder>& sprites, float ppu) {
    kept_.clear();
    preparedAtFrame_ = frame_;
    preparedReadyFrame_ = -1;
    preparing_.clear();
    preparedCount_ = sprites.size();
    preparedSince_ = std::chrono::steady_clock::now();
    for (const SpriteOrder& order : sprites) {
        SpriteKey k = keyOf(order.name, order.width, order.height, ppu);
        kept_.insert(k.key);
        if (sprites_.count(k.key)) continue;
        // Noted before the sprite is made, since keepSprite() strikes it off through prepared().
        preparing_.insert(k.key);
        if (worker_) {
            worker_->request({k.key, order.name, k.width, k.height, k.step});
            continue;
        }
        SpriteWorker::Result made = SpriteWorker::make({k.key, order.name, k.width, k.height, k.step});
        if (!made.problem.empty()) logOnce("sprite \"" + order.name + "\": " + made.problem);
        keepSprite(k.key, made.width, made.height, made.padding, made.bgra.data());
    }
    if (preparing_.empty()) preparedReadyFrame_ = frame_;
    if (preparing_.empty() && preparedCount_ > 0)
        Debuger::Log("sprites prepared: " + std::to_string(preparedCount_) + " ready at once");
}

void TextureCache::prepared(const std::string& key) {
    // Goes on only when this key was the last one awaited; sprites that prepare() did not order
    // fall out at the erase.
    if (!preparing_.erase(key) || !preparing_.empty()) return;
    preparedReadyFrame_ = frame_;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - preparedSince_).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", ms);
    Debuger::Log("sprites prepared: " + std::to_string(preparedCount_) + " ready " + text + " ms after they were asked for");
}

const CachedTexture* TextureCache::sprite(const std::string& name, float width, float height, float ppu) {
    const SpriteKey sk = keyOf(name, width, height, ppu);
    const float w = sk.width, h = sk.height, step = sk.step;
    const std::string& base = sk.base;
    const std::string& key = sk.key;
    auto found = [&](CachedTexture& t) -> const CachedTexture* {
        t.lastUsed = frame_;
        return t.texture ? &t : &placeholder();
    };
    // An entry whose upload gave no texture still counts as found and shows the placeholder, so it
    // is not generated again on each call.
    if (auto it = sprites_.find(key); it != sprites_.end()) return found(it->second);
    // Other steps of the same sprite already made: a finer one serves at
    // once (a card being scaled); a coarser one only while over budget.
    CachedTexture* finer = nullptr;
    CachedTexture* coarser = nullptr;
    // Steps stay below 10 and print with six decimals, so text order is number order: the loop
    // ends with the largest match of each kind. For step 1.41, a stored 2 or 2.83 is finer, 4 is
    // passed over, and 1 is coarser.
    for (auto k = sprites_.lower_bound(base); k != sprites_.end() && k->first.compare(0, base.size(), base) == 0; ++k) {
        float have = std::stof(k->first.substr(base.size()));
        if (have >= step * 0.99f && have <= step * 2.01f) finer = &k->second;
        else if (have < step) coarser = &k->second;
    }
    if (finer) return found(*finer);
    if (worker_) {
        worker_->request({key, name, w, h, step});
        ++pendingThisFrame_;
        return coarser ? found(*coarser) : nullptr;
    }
    // The first sprite of a frame is made whatever the budget, so waiting sprites make progress
    // even when one alone takes longer than the budget.
    bool overBudget = madeThisFrame_ > 0 && spentMs_ >= budgetMs_;
    if (overBudget) {
        ++pendingThisFrame_;
        return coarser ? found(*coarser) : nullptr;
    }
    auto started = std::chrono::steady_clock::now();
    SpriteWorker::Result made = SpriteWorker::make({key, name, w, h, step});
    if (!made.problem.empty()) logOnce("sprite \"" + name + "\": " + made.problem);
    keepSprite(key, made.width, made.height, made.padding, made.bgra.data());
    spentMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++madeThisFrame_;
    return found(sprites_.find(key)->second);
}

void TextureCache::keepSprite(const std::string& key, int width, int height, int padding, const unsigned char* bgra) {
    CachedTexture t = uploadBgra(width, height, bgra);
    // Margins are relative to the rectangle without its padding: 116 pixels with a padding of 8
    // leave 100, so marginX is 0.08. The minimum of 1 avoids dividing by zero.
    int innerW = std::max(1, width - 2 * padding);
    int innerH = std::max(1, height - 2 * padding);
    t.marginX = float(padding) / float(innerW);
    t.marginY = float(padding) / float(innerH);
    t.lastUsed = frame_;
    auto [it, added] = sprites_.emplace(key, t);
    // The key may already be there, so the old texture is released before being overwritten, or it
    // would leak.
    if (!added) {
        device_.release(it->second.texture);
        it->second = t;
    }
    if (!preparing_.empty()) prepared(key);
}

void TextureCache::collectSprites() {
    if (!worker_) return;
    auto started = std::chrono::steady_clock::now();
    for (bool first = true;; first = false) {
        double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (!first && spent >= budgetMs_) break;
        // Taken one at a time so the clock is checked between uploads; what is left stays with the
        // worker for a later frame.
        std::vector<SpriteWorker::Result> done = worker_->collect(1);
        if (done.empty()) break;
        SpriteWorker::Result& r = done.front();
        if (!r.problem.empty()) logOnce("sprite \"" + r.name + "\": " + r.problem);
        keepSprite(r.key, r.width, r.height, r.padding, r.bgra.data());
    }
}

// Blocks the calling thread and ignores the budget.
void TextureCache::finishSprites() {
    if (!worker_) return;
    worker_->waitIdle();
    for (SpriteWorker::Result& r : worker_->collect()) {
        if (!r.problem.empty()) logOnce("sprite \"" + r.name + "\": " + r.problem);
        keepSprite(r.key, r.width, r.height, r.padding, r.bgra.data());
    }
}

void TextureCache::endFrame(long long frame, long long keepFrames) {
    frame_ = frame;
    spentMs_ = 0.0;
    madeThisFrame_ = 0;
    pendingLastFrame_ = pendingThisFrame_;
    pendingThisFrame_ = 0;
    for (auto* m : {&images_, &sprites_})
        for (auto it = m->begin(); it != m->end();) {
            // What the last scene drew and the new one has not asked for
            // goes soon, not after the new scene's sprites have piled on it.
            const long long keep = it->second.lastUsed <= preparedAtFrame_ ? std::min(keepFrames, kLastSceneFrames) : keepFrames;
            if (frame - it->second.lastUsed > keep && !kept_.count(it->first)) {
                device_.release(it->second.texture);
                it = m->erase(it);
            } else {
                ++it;
            }
        }
}

} // namespace QuillHost
