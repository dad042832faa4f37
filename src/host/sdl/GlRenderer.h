#pragma once
// Drawing through OpenGL 3.3 core: pictures live on atlas pages (1024
// pixels square: a software rasteriser keeps every page in memory, and a
// page half used costs a quarter of a larger one; large pictures get a
// texture of their own), every quad of a
// frame goes into one vertex buffer, and consecutive quads on the same page
// under the same clip are one draw call (a card's paper, picture, tags and
// texts are usually one). The scene is drawn into one off-screen picture, which GlEffectPass
// then puts on the screen through the screen effects.
//
// create() gives null, with the reason, when the window cannot have a 3.3
// core context; the backend then falls back to SDL_Renderer.
#include "host/Color.h"
#include "host/sdl/DrawDevice.h"
#include "host/sdl/GlApi.h"
#include "host/sdl/TextureAtlas.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace QuillHost {

class GlRenderer : public DrawDevice {
public:
    static constexpr int kPageSize = 1024;
    // Larger pictures than this (either side) get a texture of their own.
    static constexpr int kLargest = 512;

    // `window` must have been made with SDL_WINDOW_OPENGL.
    static std::unique_ptr<GlRenderer> create(SDL_Window* window, std::string& why);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    TextureHandle upload(int width, int height, const unsigned char* bgra, int pitch) override;
    void release(TextureHandle& texture) override;
    void quad(const TextureHandle& texture, const Vector2 corners[4], float u0, float v0, float u1, float v1,
              DrawColour colour) override;
    void triangles(const TextureHandle& texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                   int indexCount) override;
    void setClip(const Clip* clip) override;

    // "OpenGL 3.3 core" and the driver's own name.
    const std::string& name() const { return name_; }
    void drawableSize(int& width, int& height) const;
    // The frame's scene goes into an off-screen picture of width x height
    // pixels, cleared to `background`.
    void beginScene(int width, int height, Color background);
    // Draws what the frame batched into the scene picture. On a software
    // rasteriser the scene's pixels are most of a frame, so what did not
    // change is not drawn again: a frame that batched exactly what the last
    // one drew keeps the last scene picture, and the part a frame shares
    // with the last one from its start (the desk and what rests on it,
    // under whatever moves) is kept in a picture of its own and copied in.
    // A kept picture is dropped when a picture it was drawn from may have
    // been replaced.
    void endScene();
    // Whether the last endScene() kept the previous picture.
    bool lastSceneReused() const { return lastSceneReused_; }
    // Share of the last frame's triangles that came from a kept picture.
    float lastKeptShare() const;
    GLuint sceneTexture() const { return sceneTex_; }
    GLuint sceneFramebuffer() const { return sceneFbo_; }
    int sceneWidth() const { return sceneW_; }
    int sceneHeight() const { return sceneH_; }
    // The GL texture a handle's picture is on now (0: none) and where on it,
    // u and v growing right and down.
    struct Region {
        GLuint texture = 0;
        float u0 = 0.f, v0 = 0.f, u1 = 1.f, v1 = 1.f;
    };
    Region regionOf(const TextureHandle& texture) const;
    GLuint textureOf(const TextureHandle& texture) const { return regionOf(texture).texture; }
    // Gives back an atlas page whose pictures fit in the room the other
    // pages have left: they are copied there, pixel for pixel, and the page
    // deleted. At most one page a call (a few megabytes copied); true when
    // one went. Between frames only.
    bool compactPages();
    // A picture's pixels as stored: premultiplied B, G, R, A, rows top first.
    bool readPicture(const TextureHandle& texture, std::vector<unsigned char>& bgra);
    // The window's picture as drawn so far: width x height RGBA bytes, top
    // row first.
    bool readPixels(int width, int height, std::vector<unsigned char>& rgba);
    void swap();
    const GlApi& gl() const { return gl_; }
    // Draw calls of the last frame's scene, and atlas pages in use (a
    // batching measure).
    int lastDrawCalls() const { return lastDrawCalls_; }
    // Pixels the last frame's scene shaded (triangle areas, overdraw
    // counted): on a software rasteriser, what a frame costs.
    double lastShadedPixels() const { return lastShaded_; }
    int pageCount() const;
    // Atlas pages and pages of one picture, and what their pictures take.
    struct PageUse {
        int atlasPages = 0, ownPages = 0;
        double atlasMiB = 0.0, picturesMiB = 0.0, ownMiB = 0.0;
    };
    PageUse pageUse() const;

private:
    struct Vertex {
        float x, y, u, v;
        DrawColour colour;
    };
    // No GL texture has this name: commands of flat colours.
    static constexpr GLuint kSolid = ~GLuint(0);
    struct Command {
        GLuint texture = 0;
        bool clipped = false;
        Clip clip;
        int first = 0, count = 0;
    };
    // A frame's batch: quads as vertices and triangle indices, in runs of
    // one texture and clip.
    struct Batch {
        std::vector<Vertex> verts;
        std::vector<GLuint> indices;
        std::vector<Command> commands;
        void clear() {
            verts.clear();
            indices.clear();
            commands.clear();
        }
        // How many indices from the start draw the same in both (whole
        // triangles).
        static size_t commonPrefix(const Batch& a, const Batch& b);
        // The first `count` indices of `from`.
        void keepPrefix(const Batch& from, size_t count);
        // Whether a triangle reads from that rectangle of the texture.
        bool drawsFrom(GLuint texture, float u0, float v0, float u1, float v1) const;
        // Leaves out the first `count` indices.
        void dropFront(size_t count);
    };
    struct Page {
        GLuint texture = 0;
        int width = 0, height = 0;
        bool own = false; // one picture, not an atlas
        TextureAtlas atlas{kPageSize};
        long long liveArea = 0; // pixels its pictures take, with their gaps
    };
    // Where a handle's picture lies; page -1: an unused entry.
    struct Picture {
        int page = -1;
        int shelf = -1; // its row on an atlas page
        int x = 0, y = 0, width = 0, height = 0;
    };
    GlRenderer(SDL_Window* window, void* context) : window_(window), context_(context) {}
    bool build(std::string& why);
    GLuint newTexture(int width, int height, const unsigned char* bgra, int rowLength);
    int newPage(bool own, int width, int height, const unsigned char* bgra, int rowLength);
    int newPicture(const Picture& picture);
    // The atlas page (not `except`) that takes a picture of width x height,
    // the oldest first, and where; a new page if none does and `mayAddPage`;
    // -1 when there is no room.
    int placeOnAPage(int width, int height, int except, bool mayAddPage, int& x, int& y, int& shelf);
    long long areaOf(int width, int height) const;
    void deletePage(int page);
    void copyPictures(int fromPage, const std::vector<std::pair<int, Picture>>& moves);
    void clearPage(GLuint texture);
    // Where a command of this picture draws from; kSolid for a flat colour.
    Region drawnRegion(const TextureHandle& texture) const;
    Command& commandFor(GLuint texture);
    void flush();
    void uploadBatch();
    // Draws indices [from, to) of the frame's batch into `framebuffer`.
    void drawRange(GLuint framebuffer, size_t from, size_t to);
    double shadedArea(size_t from, size_t to) const;
    void drawKeepingStillLayers(size_t common);
    // Whether a quad with these corners (pixels) covers the whole target.
    bool coversTarget(const Vector2 corners[4]) const;
    // What lies under the frame's last opaque flat quad over the whole
    // target is never seen: it is left out, and the quad becomes the
    // clear colour.
    void dropHidden();
    void clearScene();
    void clearTarget(GLuint framebuffer);
    // A picture was put on that part of a page / anything may have changed.
    void forgetRegion(GLuint texture, float u0, float v0, float u1, float v1);
    void forgetKeptPictures();

    SDL_Window* window_;
    void* context_;
    GlApi gl_;
    std::string name_;
    GLuint program_ = 0;
    GLint targetAt_ = -1;
    GLuint solidProgram_ = 0;
    GLint solidTargetAt_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint sceneFbo_ = 0, sceneTex_ = 0;
    GLuint cacheFbo_ = 0, cacheTex_ = 0;
    GLuint clearFbo_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    std::vector<Page> pages_;
    std::vector<int> freePages_;
    std::vector<Picture> pictures_;
    std::vector<int> freePictures_;
    GLuint copyFromFbo_ = 0;
    std::vector<unsigned char> premultiplied_;
    Batch frame_;
    // What the scene picture holds (the last frame's batch), and the
    // start of it kept in the cache picture.
    Batch last_;
    Batch kept_;
    bool lastValid_ = false;
    bool cacheValid_ = false;
    Color background_;
    Color lastBackground_;
    Color keptBackground_;
    bool sceneCleared_ = false;
    bool earlyFlush_ = false;
    bool lastSceneReused_ = false;
    size_t lastKept_ = 0;
    size_t lastTotal_ = 0;
    bool clipped_ = false;
    Clip clip_;
    // Where the frame's last opaque flat quad over the whole target
    // starts in its indices (npos: none), and its colour.
    size_t coverAt_ = size_t(-1);
    DrawColour coverColour_;
    int lastDrawCalls_ = 0;
    int drawCalls_ = 0;
    double lastShaded_ = 0.0;
    double shaded_ = 0.0;
};

} // namespace QuillHost
