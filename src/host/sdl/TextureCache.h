#pragma once
// Textures the renderer draws: pictures loaded by resource path through
// SDL_image, generated sprites by name and size, and a white texture for
// plain rectangles. A picture that cannot be loaded logs once and shows a
// visible placeholder. Textures unused for a while are let go.
#include "host/Backend.h"
#include "host/sdl/DrawDevice.h"

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace QuillHost {

class SpriteWorker;

struct CachedTexture {
    TextureHandle texture;
    int width = 0;
    int height = 0;
    // Shadow margin around a sprite's rectangle, as a share of the
    // rectangle's own width and height.
    float marginX = 0.f;
    float marginY = 0.f;
    long long lastUsed = 0;
};

class TextureCache {
public:
    // With spriteThreads > 0 sprites are made off the game thread (see
    // SpriteWorker); with 0 they are made in the frame that asks, within the
    // budget.
    explicit TextureCache(DrawDevice& device, int spriteThreads = 0);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Never null: a placeholder stands in for a missing picture.
    const CachedTexture& image(const std::string& path);
    // The picture, or null when it is missing (no placeholder).
    const CachedTexture* imageIfPresent(const std::string& path);
    // A generated sprite for a rectangle of width x height units drawn at
    // pixelsPerUnit (rounded up to a step, so a scaling card is not
    // regenerated every frame). A sprite not made yet gives a smaller one of
    // the same name if there is one, else null (draw a stand-in; it comes in
    // a later frame). Made on the worker threads, or, without them, in the
    // asking frame while its budget lasts.

    const CachedTexture* sprite(const std::string& name, float width, float height, float pixelsPerUnit);
    void setSpriteBudget(double milliseconds) { budgetMs_ = milliseconds; }
    // Puts the sprites the workers finished on the GPU, within the frame's
    // budget (at least one a frame). Call before drawing.
    void collectSprites();
    // Waits for every sprite asked for so far and uploads them all (a
    // screenshot shows the finished picture).
    void finishSprites();
    // Makes these sprites at pixelsPerUnit now (on the workers, or at once
    // without them) and keeps them, drawn or not, until the next call. The
    // log says when the last of them is ready.
    void prepare(const std::vector<SpriteOrder>& sprites, float pixelsPerUnit);
    // Sprites of the last prepare() not made yet.
    int preparing() const { return int(preparing_.size()); }
    // The frame in which the last of them was made; -1 while some wait or
    // before any prepare().
    long long preparedReadyFrame() const { return preparedReadyFrame_; }
    // Sprites still waiting after the last frame.
    int pendingSprites() const { return pendingLastFrame_; }
    const CachedTexture& white();
    // Loads a picture into memory for the CPU (refraction maps); null if missing.
    bool loadPixels(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgba);

    // Frees what was not used in the last `keepFrames` frames, and what was
    // last used before the last prepare() once it has not been used for
    // kLastSceneFrames.
    void endFrame(long long frame, long long keepFrames = 600);
    size_t size() const { return images_.size() + sprites_.size(); }
    // The step of pixels per unit a sprite is generated at.
    static float spriteScaleStep(float pixelsPerUnit);

private:
    struct SpriteKey {
        std::string base; // name and size: every scale step of it starts so
        std::string key;
        float width = 1.f, height = 1.f, step = 1.f;
    };
    static SpriteKey keyOf(const std::string& name, float width, float height, float pixelsPerUnit);
    void prepared(const std::string& key);
    CachedTexture upload(int width, int height, const unsigned char* rgba);
    CachedTexture uploadBgra(int width, int height, const unsigned char* bgra);
    void keepSprite(const std::string& key, int width, int height, int padding, const unsigned char* bgra);
    const CachedTexture& placeholder();

    DrawDevice& device_;
    std::map<std::string, CachedTexture> images_;
    std::map<std::string, CachedTexture> sprites_;
    CachedTexture white_;
    CachedTexture placeholder_;
    std::unique_ptr<SpriteWorker> worker_;
    long long frame_ = 0;
    double budgetMs_ = 10.0;
    double spentMs_ = 0.0;
    int madeThisFrame_ = 0;
    int pendingThisFrame_ = 0;
    int pendingLastFrame_ = 0;
    std::set<std::string> kept_;      // prepared: not let go when unused
    std::set<std::string> preparing_; // prepared and not made yet
    size_t preparedCount_ = 0;
    long long preparedAtFrame_ = -1;
    long long preparedReadyFrame_ = -1;
    static constexpr long long kLastSceneFrames = 60;
    std::chrono::steady_clock::time_point preparedSince_;
};

} // namespace QuillHost
