/*
 * Draws textured and flat-coloured quads and triangles through an OpenGL 3.3 context on an SDL
 * window, into an offscreen scene texture. Uploaded pictures are premultiplied and packed into
 * shared atlas pages, large ones on a page of their own, and are reached through an id, so they
 * can move between pages while handles stay valid. Drawing calls between beginScene and endScene
 * just append to a batch; endScene compares it with the previous frame's and draws what differs
 * over a cached copy of the unchanged start. Anything that alters or deletes pages therefore has
 * to flush the batch or forget the cached pictures.
 */
#include "host/sdl/GlRenderer.h"

// Sections: the sprite shader; making the context; textures and atlas
// pages; batching; the frame.
#include "core/Debuger.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {

// --- the sprite shader -------------------------------------------------------------------
// Positions come in target pixels (top-left origin). Pictures are stored
// with premultiplied alpha (no dark fringes where filtering meets a
// transparent edge) and blended "one, one minus source alpha", which is
// also the blend Mesa's software rasteriser has its fast path for; the
// result is the same as SDL_Renderer's straight-alpha blending.
const char* kSpriteVertex = R"(#version 330 core
in vec2 position;
in vec2 texCoord;
in vec4 colour;
uniform vec2 target;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texCoord;
    tint = colour;
    gl_Position = vec4(position.x / target.x * 2.0 - 1.0, 1.0 - position.y / target.y * 2.0, 0.0, 1.0);
}
)";

// The picture is already premultiplied but the tint is not, so the tint's colour is multiplied by
// its own alpha here. A half-transparent red texel (0.5, 0, 0, 0.5) under a white tint of alpha
// 0.5 gives (0.25, 0, 0, 0.25), which is premultiplied again and fits the blend mode.
const char* kSpriteFragment = R"(#version 330 core
uniform sampler2D picture;
in vec2 uv;
in vec4 tint;
out vec4 colour;
void main() { colour = texture(picture, uv) * vec4(tint.rgb * tint.a, tint.a); }
)";

// Flat colours (rectangles, fills, dimming layers): a software rasteriser
// shades them about three times faster without the texture read.
const char* kSolidFragment = R"(#version 330 core
in vec2 uv;
in vec4 tint;
out vec4 colour;
void main() { colour = vec4(tint.rgb * tint.a, tint.a); }
)";

} // namespace

// --- making the context --------------------------------------------------------------------

std::unique_ptr<GlRenderer> GlRenderer::create(SDL_Window* window, std::string& why) {
    // The attributes have to be set before the context is created, as SDL reads them at that
    // moment. On failure why holds the reason and the result is null.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Nothing here tests depth or stencil: what is drawn later simply lies on top.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    // Whatever happens, SDL_Renderer must not inherit a core-profile request.
    SDL_GL_ResetAttributes();
    if (!context) {
        why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // From here the renderer owns the context. If build fails, r goes out of scope and the
    // destructor frees whatever had been made up to then.
    std::unique_ptr<GlRenderer> r(new GlRenderer(window, context));
    if (!r->build(why)) return nullptr;
    return r;
}

// Sets up everything that lasts as long as the context: driver functions, both programs, and one
// vertex array with its buffers. It may stop at any step, leaving later members unset, which the
// destructor has to cope with.
bool GlRenderer::build(std::string& why) {
    if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        why = std::string("the OpenGL context cannot be used: ") + SDL_GetError();
        return false;
    }
    std::string missing;
    if (!gl_.load(missing)) {
        why = "the OpenGL driver lacks " + missing;
        return false;
    }
    // The game paces its own frames.
    SDL_GL_SetSwapInterval(0);
    auto text = [&](GLenum what) {
        const GLubyte* s = gl_.GetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    // GetString may return null, in which case the name shows a question mark instead of
    // constructing a string from a null pointer.
    name_ = "OpenGL 3.3 core (" + text(GL_RENDERER) + ", " + text(GL_VERSION) + ")";
    // The attribute pointers further down feed position, texCoord and colour through locations 0,
    // 1 and 2, so this order and theirs must change together.
    const char* attributes[] = {"position", "texCoord", "colour"};
    program_ = gl_.program(kSpriteVertex, kSpriteFragment, attributes, 3, why);
    if (!program_) return false;
    solidProgram_ = gl_.program(kSpriteVertex, kSolidFragment, attributes, 3, why);
    if (!solidProgram_) return false;
    solidTargetAt_ = gl_.GetUniformLocation(solidProgram_, "target");
    targetAt_ = gl_.GetUniformLocation(program_, "target");
    // Uniform1i acts on the program in use, so the program is bound first. The sampler is set to
    // unit 0 once; drawRange binds its textures on that unit.
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "picture"), 0);
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    // The vertex array must be bound before the index buffer and the attribute pointers, because
    // it records both. Each pointer also captures the array buffer bound at the time of the call,
    // so vbo_ has to be bound before them.
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl_.EnableVertexAttribArray(2);
    // Normalised: the four colour bytes reach the shader as 0.0 to 1.0, so 255 becomes 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, colour)));
    gl_.BindVertexArray(0);
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
        why = "the OpenGL driver reported error " + std::to_string(e) + " while setting up";
        return false;
    }
    return true;
}

// Also runs after a build that failed half way, possibly before the driver functions were loaded.
// That is why both the function pointers and the object names are tested before use.
GlRenderer::~GlRenderer() {
    if (!context_) return;
    // GL deletes objects in the current context, which may be another one by now.
    SDL_GL_MakeCurrent(window_, context_);
    if (gl_.DeleteTextures) {
        for (Page& p : pages_)
            if (p.texture) gl_.DeleteTextures(1, &p.texture);
        if (sceneTex_) gl_.DeleteTextures(1, &sceneTex_);
    }
    if (gl_.DeleteTextures && cacheTex_) gl_.DeleteTextures(1, &cacheTex_);
    if (gl_.DeleteFramebuffers && sceneFbo_) gl_.DeleteFramebuffers(1, &sceneFbo_);
    if (gl_.DeleteFramebuffers && cacheFbo_) gl_.DeleteFramebuffers(1, &cacheFbo_);
    if (gl_.DeleteFramebuffers && clearFbo_) gl_.DeleteFramebuffers(1, &clearFbo_);
    if (gl_.DeleteFramebuffers && copyFromFbo_) gl_.DeleteFramebuffers(1, &copyFromFbo_);
    if (gl_.DeleteBuffers) {
        if (vbo_) gl_.DeleteBuffers(1, &vbo_);
        if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    }
    if (gl_.DeleteVertexArrays && vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (gl_.DeleteProgram && program_) gl_.DeleteProgram(program_);
    if (gl_.DeleteProgram && solidProgram_) gl_.DeleteProgram(solidProgram_);
    SDL_GL_DeleteContext(context_);
}

// The size is in pixels, which on a high-DPI screen can be larger than the window's size in screen
// units.
void GlRenderer::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

// --- textures and atlas pages ------------------------------------------------------------

GLuint GlRenderer::newTexture(int width, int height, const unsigned char* bgra, int rowLength) {
    // Returns 0 on failure, with the half-made texture deleted. With a null bgra the storage is
    // allocated but its contents are undefined, so the caller has to clear it or draw over it
    // before reading.
    GLuint t = 0;
    gl_.GenTextures(1, &t);
    gl_.BindTexture(GL_TEXTURE_2D, t);
    gl_.sampleClamped(GL_LINEAR);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The row length counts pixels, not bytes, and 0 means the rows are as long as the picture is
    // wide. It is global GL state, so it goes back to 0 below for the next upload.
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (gl_.GetError() != GL_NO_ERROR) {
        gl_.DeleteTextures(1, &t);
        return 0;
    }
    return t;
}

// Gives an index rather than a pointer, since push_back may move the pages in memory. Slots of
// deleted pages are filled first, so the indices stored in pictures stay valid. Returns -1 when
// the texture cannot be made, before any slot is taken.
int GlRenderer::newPage(bool own, int width, int height, const unsigned char* bgra, int rowLength) {
    Page page;
    page.own = own;
    page.width = width;
    page.height = height;
    page.texture = newTexture(width, height, bgra, rowLength);
    if (!page.texture) return -1;
    if (!freePages_.empty()) {
        int at = freePages_.back();
        freePages_.pop_back();
        pages_[size_t(at)] = std::move(page);
        return at;
    }
    pages_.push_back(std::move(page));
    return int(pages_.size()) - 1;
}

// The id returned is what a TextureHandle carries. Reusing freed ids keeps the table as small as
// the largest number of pictures alive at once.
int GlRenderer::newPicture(const Picture& picture) {
    if (!freePictures_.empty()) {
        const int id = freePictures_.back();
        freePictures_.pop_back();
        pictures_[size_t(id)] = picture;
        return id;
    }
    pictures_.push_back(picture);
    return int(pictures_.size()) - 1;
}

// The area a picture takes up on its page, gap included. The same sum is added in upload and
// compactPages and taken off in release, so it has to stay the same for a given size or liveArea
// would drift. The factors are widened before multiplying.
long long GlRenderer::areaOf(int width, int height) const {
    const int gap = TextureAtlas::kDefaultGap;
    return (long long)(width + gap) * (long long)(height + gap);
}

// Finds room and reserves it in that page's atlas, filling in x, y and shelf; the caller adds the
// area to liveArea itself. Pass -1 as except to consider every atlas page. With mayAddPage false
// the result is -1 when the existing pages are full, which compactPages relies on.
int GlRenderer::placeOnAPage(int width, int height, int except, bool mayAddPage, int& x, int& y, int& shelf) {
    // The oldest page with room first: the newest pages empty soonest.
    for (int i = 0; i < int(pages_.size()); ++i) {
        Page& p = pages_[size_t(i)];
        if (i != except && p.texture && !p.own && p.atlas.place(width, height, x, y, shelf)) return i;
    }
    if (!mayAddPage) return -1;
    // The new page's storage is undefined, so it must be cleared before a picture goes in.
    // Clearing flushes the batch, so a page added in the middle of a frame costs that frame its
    // reuse of kept pictures.
    const int at = newPage(false, kPageSize, kPageSize, nullptr, 0);
    if (at < 0) return -1;
    clearPage(pages_[size_t(at)].texture);
    return pages_[size_t(at)].atlas.place(width, height, x, y, shelf) ? at : -1;
}

// Takes four bytes per pixel with alpha last and not yet multiplied in; pitch is the distance
// between rows in bytes and may exceed width * 4. An empty size gives an empty handle. When the
// GPU has no room, the handle returned has its width and height set but no picture assigned.
TextureHandle GlRenderer::upload(int width, int height, const unsigned char* straight, int pitch) {
    TextureHandle h;
    if (width <= 0 || height <= 0) return h;
    h.width = width;
    h.height = height;
    // Small pictures reuse one buffer; a large one's is freed after it.
    std::vector<unsigned char> large;
    // Chosen by the same test that later gives the picture a page of its own, so premultiplied_
    // never grows beyond kLargest by kLargest pixels here.
    std::vector<unsigned char>& buffer = width > kLargest || height > kLargest ? large : premultiplied_;
    buffer.resize(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const unsigned char* from = straight + size_t(y) * size_t(pitch);
        unsigned char* to = &buffer[size_t(y) * size_t(width) * 4];
        for (int x = 0; x < width * 4; x += 4) {
            const unsigned a = from[x + 3];
            // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 is (25600 +
            // 127) / 255 = 100. Alpha 255 leaves the colour unchanged and alpha 0 turns it to
            // zero.
            to[x] = (unsigned char)((from[x] * a + 127) / 255);
            to[x + 1] = (unsigned char)((from[x + 1] * a + 127) / 255);
            to[x + 2] = (unsigned char)((from[x + 2] * a + 127) / 255);
            to[x + 3] = (unsigned char)a;
        }
    }
    const unsigned char* bgra = buffer.data();
    const int rowLength = width;
    if (width > kLargest || height > kLargest) {
        const int page = newPage(true, width, height, bgra, rowLength);
        if (page < 0) {
            Debuger::LogWarning("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                " pixels does not fit on the GPU");
            return h;
        }
        // A picture with its own page has no shelf, hence the -1, and starts at the page's corner.
        h.picture = newPicture({page, -1, 0, 0, width, height});
        forgetRegion(pages_[size_t(page)].texture, 0.f, 0.f, 1.f, 1.f);
        return h;
    }
    int x = 0, y = 0, shelf = -1;
    const int at = placeOnAPage(width, height, -1, true, x, y, shelf);
    if (at < 0) {
        Debuger::LogWarning("no room on the GPU for another atlas page");
        return h;
    }
    Page& p = pages_[size_t(at)];
    gl_.BindTexture(GL_TEXTURE_2D, p.texture);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Counted once the place is taken. compactPages picks the page to empty by this number.
    p.liveArea += areaOf(width, height);
    h.picture = newPicture({at, shelf, x, y, width, height});
    // It may go where a freed picture was: a kept picture drawn from there
    // no longer shows what the batch says.
    const Region r = regionOf(h);
    forgetRegion(r.texture, r.u0, r.v0, r.u1, r.v1);
    return h;
}

// The caller's handle is emptied first, whatever happens next. A handle without a picture, or one
// whose slot no longer has a page, changes nothing else, so an id is not put on the free list for
// it.
void GlRenderer::release(TextureHandle& texture) {
    const int id = texture.picture;
    texture = {};
    if (id < 0 || id >= int(pictures_.size()) || pictures_[size_t(id)].page < 0) return;
    // A copy, because the slot is reset on the next line while the page and shelf are still
    // needed.
    const Picture pic = pictures_[size_t(id)];
    pictures_[size_t(id)] = Picture{};
    freePictures_.push_back(id);
    if (!pages_[size_t(pic.page)].texture) return;
    Page& p = pages_[size_t(pic.page)];
    p.liveArea -= areaOf(pic.width, pic.height);
    // Getting past this line takes a page of its own or a true from free, which the code below
    // treats as the page having become empty.
    if (!p.own && !p.atlas.free(pic.shelf, pic.x, pic.width)) return;
    // An empty atlas page is kept for what comes next, unless another one is.
    bool anotherEmpty = false;
    for (const Page& o : pages_)
        anotherEmpty = anotherEmpty || (&o != &p && o.texture && !o.own && o.atlas.live() == 0);
    if (p.own || anotherEmpty) deletePage(pic.page);
}

// Empties the slot instead of erasing it, so that the indices of the other pages, held by every
// picture, do not shift. The slot goes on the free list for newPage.
void GlRenderer::deletePage(int page) {
    // The batch may still draw from it this frame; a new texture may get
    // its name.
    flush();
    // Needed besides the flush, which returns early on an empty batch without forgetting anything.
    forgetKeptPictures();
    gl_.DeleteTextures(1, &pages_[size_t(page)].texture);
    pages_[size_t(page)] = Page{};
    freePages_.push_back(page);
}

bool GlRenderer::compactPages() {
    const long long pageArea = (long long)kPageSize * kPageSize;
    long long live = 0;
    int count = 0, sparsest = -1;
    for (int i = 0; i < int(pages_.size()); ++i) {
        const Page& p = pages_[size_t(i)];
        // Pages holding a single large picture have nothing to merge, so they count neither as
        // candidates nor as room.
        if (!p.texture || p.own) continue;
        ++count;
        live += p.liveArea;
        if (sparsest < 0 || p.liveArea < pages_[size_t(sparsest)].liveArea) sparsest = i;
    }
    // Only when the others plainly have the room: shelves fit pictures of
    // about their height, so room on them is never all usable.
    if (count < 2 || (long long)count * pageArea - live < pageArea + pageArea / 4) return false;
    std::vector<int> moving;
    for (int id = 0; id < int(pictures_.size()); ++id)
        if (pictures_[size_t(id)].page == sparsest) moving.push_back(id);
    // Tallest first, as a shelf packer likes them.
    std::sort(moving.begin(), moving.end(), [&](int a, int b) {
        const Picture& pa = pictures_[size_t(a)];
        const Picture& pb = pictures_[size_t(b)];
        return pa.height != pb.height ? pa.height > pb.height : pa.width > pb.width;
    });
    std::vector<std::pair<int, Picture>> moves;
    for (int id : moving) {
        // Works on a copy: the table must keep the old place until the pixels are copied, and
        // stays correct if a later picture finds no room.
        Picture to = pictures_[size_t(id)];
        to.page = placeOnAPage(to.width, to.height, sparsest, false, to.x, to.y, to.shelf);
        if (to.page < 0) {
            // No room after all: take the places back.
            for (auto& [movedId, placed] : moves) pages_[size_t(placed.page)].atlas.free(placed.shelf, placed.x, placed.width);
            return false;
        }
        moves.push_back({id, to});
    }
    // The order matters. copyPictures reads the old places from pictures_, so the table is updated
    // after it, and the source page is deleted last, when nothing refers to it.
    copyPictures(sparsest, moves);
    for (auto& [id, to] : moves) {
        pages_[size_t(to.page)].liveArea += areaOf(to.width, to.height);
        pictures_[size_t(id)] = to;
    }
    deletePage(sparsest);
    return true;
}

// Copies pixels on the GPU from one page to the places in moves, while pictures_ still holds the
// old ones. The batch is flushed first because its vertices already contain texture coordinates
// for the pages as they are now.
void GlRenderer::copyPictures(int fromPage, const std::vector<std::pair<int, Picture>>& moves) {
    flush();
    if (!clearFbo_) gl_.GenFramebuffers(1, &clearFbo_);
    if (!copyFromFbo_) gl_.GenFramebuffers(1, &copyFromFbo_);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, copyFromFbo_);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages_[size_t(fromPage)].texture, 0);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, clearFbo_);
    gl_.Disable(GL_SCISSOR_TEST);
    const int gap = TextureAtlas::kDefaultGap;
    int target = -1;
    for (const auto& [id, to] : moves) {
        // Attaches a page just when the target changes, so consecutive moves to the same page
        // share one attachment.
        if (to.page != target) {
            target = to.page;
            gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages_[size_t(target)].texture, 0);
        }
        // With its gap, so that filtering at its edges reads what it read before.
        const Picture& from = pictures_[size_t(id)];
        // Near a page's right or bottom edge there may be less than a full gap left, on the source
        // or the target side. The smaller remainder is used so that the copy stays inside both
        // pages.
        const int w = std::min(from.width + gap, std::min(kPageSize - from.x, kPageSize - to.x));
        const int h = std::min(from.height + gap, std::min(kPageSize - from.y, kPageSize - to.y));
        gl_.BlitFramebuffer(from.x, from.y, from.x + w, from.y + h, to.x, to.y, to.x + w, to.y + h, GL_COLOR_BUFFER_BIT,
                            GL_NEAREST);
    }
    // A deleted texture still attached to a framebuffer keeps its memory.
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_.FramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    // Other code here expects the scene to be the bound framebuffer, with a viewport of its size,
    // after a detour like this one.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    gl_.Viewport(0, 0, sceneW_, sceneH_);
}

// Works on a page just made by newTexture. Scissoring has to be off, as it limits clears too, and
// the colour is fully transparent so that filtering at a picture's edge blends towards nothing.
void GlRenderer::clearPage(GLuint texture) {
    // The gaps between pictures must stay empty. Cleared by drawing, not
    // from a buffer of zeros: 4 MiB taken and given back every new page
    // would stay in the heap.
    flush();
    if (!clearFbo_) gl_.GenFramebuffers(1, &clearFbo_);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, clearFbo_);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, kPageSize, kPageSize);
    gl_.ClearColor(0.f, 0.f, 0.f, 0.f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // Left attached, a page deleted later would keep its memory.
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    gl_.Viewport(0, 0, sceneW_, sceneH_);
}

// Reads one picture back from its page, as premultiplied colours and without its gap. Rows come in
// the order they were uploaded, so no flip is needed here, unlike in readPixels. Called while a
// batch is pending, it flushes it, and that frame can no longer be reused.
bool GlRenderer::readPicture(const TextureHandle& texture, std::vector<unsigned char>& bgra) {
    if (texture.picture < 0 || texture.picture >= int(pictures_.size())) return false;
    const Picture& p = pictures_[size_t(texture.picture)];
    if (p.page < 0 || !pages_[size_t(p.page)].texture) return false;
    flush();
    if (!copyFromFbo_) gl_.GenFramebuffers(1, &copyFromFbo_);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, copyFromFbo_);
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages_[size_t(p.page)].texture, 0);
    bgra.assign(size_t(p.width) * size_t(p.height) * 4, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(p.x, p.y, p.width, p.height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    gl_.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    return gl_.GetError() == GL_NO_ERROR;
}

// Turns a picture's pixel place into texture coordinates of its page. At x 64 and 32 wide on a
// page 256 wide, u runs from 0.25 to 0.375. It is looked up at drawing time, so a handle finds its
// picture after compactPages moved it. A handle without a place gives a default Region.
GlRenderer::Region GlRenderer::regionOf(const TextureHandle& texture) const {
    Region r;
    if (texture.picture < 0 || texture.picture >= int(pictures_.size())) return r;
    const Picture& p = pictures_[size_t(texture.picture)];
    if (p.page < 0) return r;
    const Page& page = pages_[size_t(p.page)];
    r.texture = page.texture;
    const float w = float(std::max(1, page.width)), h = float(std::max(1, page.height));
    r.u0 = float(p.x) / w;
    r.v0 = float(p.y) / h;
    r.u1 = float(p.x + p.width) / w;
    r.v1 = float(p.y + p.height) / h;
    return r;
}

// Measured in indices, not pixels: 18 kept out of 30 gives 0.6. An empty frame gives 0 instead of
// dividing by zero.
float GlRenderer::lastKeptShare() const {
    return lastTotal_ ? float(lastKept_) / float(lastTotal_) : 0.f;
}

int GlRenderer::pageCount() const {
    return int(std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != 0; }));
}

// Sums up GPU memory at four bytes per pixel: a texture of 1024 by 1024 counts as 4 MiB. The share
// taken by pictures includes their gaps, because liveArea does.
GlRenderer::PageUse GlRenderer::pageUse() const {
    PageUse u;
    const double mib = 4.0 / (1024.0 * 1024.0);
    for (const Page& p : pages_) {
        if (!p.texture) continue;
        // Already in MiB, whatever the name says.
        const double bytes = double(p.width) * double(p.height) * mib;
        if (p.own) {
            ++u.ownPages;
            u.ownMiB += bytes;
        } else {
            ++u.atlasPages;
            u.atlasMiB += bytes;
            u.picturesMiB += double(p.liveArea) * mib;
        }
    }
    return u;
}

// --- batching ------------------------------------------------------------------------------

GlRenderer::Command& GlRenderer::commandFor(GLuint texture) {
    // A command is extended while texture and clip stay the same. Just the latest one is
    // considered, since joining an older one would change the drawing order and with it the
    // blending: textures A, A, B, A make three commands. Without clipping the old clip rectangle
    // is not compared.
    auto sameClip = [&](const Command& c) {
        return c.clipped == clipped_ &&
               (!clipped_ || (c.clip.x == clip_.x && c.clip.y == clip_.y && c.clip.w == clip_.w && c.clip.h == clip_.h));
    };
    if (frame_.commands.empty() || frame_.commands.back().texture != texture || !sameClip(frame_.commands.back())) {
        Command c;
        c.texture = texture;
        c.clipped = clipped_;
        c.clip = clip_;
        // Commands follow each other without holes in the index list. Batch's methods depend on
        // this rising order of first.
        c.first = int(frame_.indices.size());
        frame_.commands.push_back(c);
    }
    return frame_.commands.back();
}

// Solid handles all get the one marker kSolid in place of their page's texture, so flat shapes
// share a command wherever their pictures lie. Their texture coordinates are still filled in but
// the solid shader does not read them.
GlRenderer::Region GlRenderer::drawnRegion(const TextureHandle& texture) const {
    Region r = regionOf(texture);
    if (texture.solid) r.texture = kSolid;
    return r;
}

// The corners go round the quad, c[0] taking (u0, v0) and c[2] the opposite (u1, v1). The
// coordinates given run from 0 to 1 over the picture and are mapped into its place on the page:
// 0.5 in a region from 0.25 to 0.375 becomes 0.3125.
void GlRenderer::quad(const TextureHandle& texture, const Vector2 c[4], float u0, float v0, float u1, float v1,
                      DrawColour colour) {
    const Region r = drawnRegion(texture);
    if (!r.texture) return;
    // An opaque, unclipped flat quad over the whole scene hides what came before it. Its place in
    // the index list is noted before its own indices are added, and a later such quad replaces an
    // earlier one. dropHidden makes use of it.
    if (r.texture == kSolid && colour.a == 255 && !clipped_ && coversTarget(c)) {
        coverAt_ = frame_.indices.size();
        coverColour_ = colour;
    }
    Command& cmd = commandFor(r.texture);
    auto mapU = [&](float u) { return r.u0 + (r.u1 - r.u0) * u; };
    auto mapV = [&](float v) { return r.v0 + (r.v1 - r.v0) * v; };
    const GLuint base = GLuint(frame_.verts.size());
    frame_.verts.push_back({c[0].x, c[0].y, mapU(u0), mapV(v0), colour});
    frame_.verts.push_back({c[1].x, c[1].y, mapU(u1), mapV(v0), colour});
    frame_.verts.push_back({c[2].x, c[2].y, mapU(u1), mapV(v1), colour});
    frame_.verts.push_back({c[3].x, c[3].y, mapU(u0), mapV(v1), colour});
    // Two triangles sharing the diagonal from corner 0 to corner 2. With base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    frame_.indices.insert(frame_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    cmd.count += 6;
}

void GlRenderer::triangles(const TextureHandle& texture, const DrawVertex* v, int vertexCount, const int* indices,
                           int indexCount) {
    const Region r = drawnRegion(texture);
    if (!r.texture || vertexCount <= 0) return;
    Command& cmd = commandFor(r.texture);
    // The caller's indices count from the start of v; base shifts them to where these vertices
    // begin in the batch.
    const GLuint base = GLuint(frame_.verts.size());
    for (int i = 0; i < vertexCount; ++i)
        frame_.verts.push_back({v[i].x, v[i].y, r.u0 + (r.u1 - r.u0) * v[i].u, r.v0 + (r.v1 - r.v0) * v[i].v, v[i].colour});
    int added = 0;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= 0 && indices[i] < vertexCount) {
            frame_.indices.push_back(base + GLuint(indices[i]));
            ++added;
        }
    cmd.count += added;
}

bool GlRenderer::coversTarget(const Vector2 c[4]) const {
    // Every corner of the target on the same side of each of the quad's
    // edges (either way round: a mirrored quad turns the other way).
    const Vector2 target[4] = {{0.f, 0.f}, {float(sceneW_), 0.f}, {float(sceneW_), float(sceneH_)}, {0.f, float(sceneH_)}};
    // Four edges times four corners make 16 tests. A corner exactly on an edge has a cross product
    // of zero and counts for both sides, so a quad that fits the target exactly still reaches 16.
    int positive = 0, negative = 0;
    for (int e = 0; e < 4; ++e) {
        const Vector2 a = c[e], b = c[(e + 1) % 4];
        for (const Vector2& t : target) {
            const float cross = (b.x - a.x) * (t.y - a.y) - (b.y - a.y) * (t.x - a.x);
            positive += cross >= 0.f;
            negative += cross <= 0.f;
        }
    }
    return positive == 16 || negative == 16;
}

// Applies to what is drawn after the call; null switches clipping off. clip_ then keeps its old
// value, which is ignored while clipped_ is false.
void GlRenderer::setClip(const Clip* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// Draws the pending batch straight into the scene, so that pages can be changed without affecting
// it. It does nothing when the batch is empty, so uploads between frames leave the kept pictures
// alone.
void GlRenderer::flush() {
    if (frame_.commands.empty()) return;
    // Drawn before the frame's end (a page made or deleted): this frame's
    // picture is made anew, and nothing kept is trusted.
    earlyFlush_ = true;
    // The position refers to the batch that is about to be emptied and would point at unrelated
    // indices in the next one.
    coverAt_ = size_t(-1);
    forgetKeptPictures();
    if (!sceneCleared_) clearScene();
    uploadBatch();
    drawRange(sceneFbo_, 0, frame_.indices.size());
    frame_.clear();
}

// The index buffer binding belongs to the vertex array, so binding vao_ is enough for it; the
// array buffer is not part of that state and is bound by hand. Both buffers get new storage each
// time, which lets the driver avoid waiting for draws that still read the old one.
void GlRenderer::uploadBatch() {
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame_.verts.size() * sizeof(Vertex)), frame_.verts.data(), GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame_.indices.size() * sizeof(GLuint)), frame_.indices.data(),
                   GL_STREAM_DRAW);
    gl_.BindVertexArray(0);
}

// Draws indices from up to, but not including, to of the batch that uploadBatch sent last. The
// range may begin or end inside a command, which lets one upload serve both the cached picture and
// the scene.
void GlRenderer::drawRange(GLuint framebuffer, size_t from, size_t to) {
    if (from >= to) return;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.Viewport(0, 0, sceneW_, sceneH_);
    // Uniforms belong to a program, so the target size is set in each. The vertex shader needs it
    // to turn pixels into clip space: at width 800, x 400 becomes 0.
    for (auto [program, at] : {std::pair{program_, targetAt_}, std::pair{solidProgram_, solidTargetAt_}}) {
        gl_.UseProgram(program);
        gl_.Uniform2f(at, float(sceneW_), float(sceneH_));
    }
    // The loop above leaves the solid program bound. If its order changes, this has to change too,
    // or the first command may run with the wrong program.
    GLuint used = solidProgram_;
    gl_.BindVertexArray(vao_);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);
    for (const Command& c : frame_.commands) {
        // The part of the command inside the range: a command covering 12 to 24, drawn for the
        // range 18 to 30, yields 18 to 24.
        const size_t first = std::max(from, size_t(c.first)), last = std::min(to, size_t(c.first + c.count));
        if (first >= last) continue;
        // In a scene 600 high, a clip at y 100 and 50 high gets its lower edge at 600 - 100 - 50 =
        // 450. Width and height are raised to at least 1.
        if (c.clipped) {
            gl_.Enable(GL_SCISSOR_TEST);
            // Scissor boxes count from the bottom row.
            gl_.Scissor(c.clip.x, sceneH_ - c.clip.y - std::max(1, c.clip.h), std::max(1, c.clip.w),
                        std::max(1, c.clip.h));
        } else {
            gl_.Disable(GL_SCISSOR_TEST);
        }
        const GLuint program = c.texture == kSolid ? solidProgram_ : program_;
        if (program != used) gl_.UseProgram(used = program);
        if (c.texture != kSolid) gl_.BindTexture(GL_TEXTURE_2D, c.texture);
        // Adds up the area of triangles sent to either framebuffer; clears and copies are not
        // counted, and clip rectangles are ignored.
        shaded_ += shadedArea(first, last);
        gl_.DrawElements(GL_TRIANGLES, GLsizei(last - first), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(first * sizeof(GLuint)));
        ++drawCalls_;
    }
    // Left on, the scissor test would also cut later clears and framebuffer copies.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
}

namespace {

// Area of a triangle clipped to the target (what a rasteriser shades of it).
double clippedArea(const float (*corner)[2], float width, float height) {
    // Cuts the triangle by one edge of the target after another, swapping between the two buffers.
    // Cutting a convex shape by a line adds at most one corner, so 3 corners become at most 7 and
    // the 9 places suffice.
    float poly[2][9][2];
    int n = 3;
    for (int i = 0; i < 3; ++i) {
        poly[0][i][0] = corner[i][0];
        poly[0][i][1] = corner[i][1];
    }
    int from = 0;
    // Each edge of the target in turn: x >= 0, x <= width, y >= 0, y <= height.
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        // Edges 0 and 1 test x, edges 2 and 3 test y; the odd ones are the upper limits.
        const int axis = edge / 2;
        const float limit = edge % 2 ? (axis ? height : width) : 0.f;
        auto inside = [&](const float* p) { return edge % 2 ? p[axis] <= limit : p[axis] >= limit; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const float* a = poly[from][i];
            const float* b = poly[from][(i + 1) % n];
            const bool ina = inside(a), inb = inside(b);
            if (ina) {
                poly[1 - from][m][0] = a[0];
                poly[1 - from][m][1] = a[1];
                ++m;
            }
            if (ina != inb) {
                // One end is inside and the other is not, so they differ along this axis and the
                // divisor is not zero. From x -10 to x 10 with the limit 0, t is 10 / 20 = 0.5.
                const float t = (limit - a[axis]) / (b[axis] - a[axis]);
                poly[1 - from][m][0] = a[0] + (b[0] - a[0]) * t;
                poly[1 - from][m][1] = a[1] + (b[1] - a[1]) * t;
                ++m;
            }
        }
        n = m;
        from = 1 - from;
    }
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        const float* a = poly[from][i];
        const float* b = poly[from][(i + 1) % n];
        // The shoelace sum, twice the area. Its sign depends on which way round the corners go, so
        // the absolute value is halved at the end.
        area += double(a[0]) * double(b[1]) - double(b[0]) * double(a[1]);
    }
    return std::fabs(area) * 0.5;
}

} // namespace

double GlRenderer::shadedArea(size_t from, size_t to) const {
    double area = 0.0;
    for (size_t i = from; i + 2 < to; i += 3) {
        float corner[3][2];
        for (int k = 0; k < 3; ++k) {
            const Vertex& v = frame_.verts[frame_.indices[i + size_t(k)]];
            corner[k][0] = v.x;
            corner[k][1] = v.y;
        }
        area += clippedArea(corner, float(sceneW_), float(sceneH_));
    }
    return area;
}

// --- what is kept between frames -----------------------------------------------------------

size_t GlRenderer::Batch::commonPrefix(const Batch& a, const Batch& b) {
    // Counts how many leading indices of two batches would draw exactly the same thing: same
    // texture, clip, index and vertex. Floats are compared exactly, so the slightest movement ends
    // the match. A difference at index 8 gives 6, since a triangle is kept whole or not at all.
    auto sameState = [](const Command& x, const Command& y) {
        return x.texture == y.texture && x.clipped == y.clipped &&
               (!x.clipped || (x.clip.x == y.clip.x && x.clip.y == y.clip.y && x.clip.w == y.clip.w && x.clip.h == y.clip.h));
    };
    auto sameVertex = [](const Vertex& x, const Vertex& y) {
        return x.x == y.x && x.y == y.y && x.u == y.u && x.v == y.v && x.colour.r == y.colour.r &&
               x.colour.g == y.colour.g && x.colour.b == y.colour.b && x.colour.a == y.colour.a;
    };
    const size_t n = std::min(a.indices.size(), b.indices.size());
    size_t ca = 0, cb = 0, i = 0;
    for (; i < n; ++i) {
        while (ca < a.commands.size() && i >= size_t(a.commands[ca].first + a.commands[ca].count)) ++ca;
        while (cb < b.commands.size() && i >= size_t(b.commands[cb].first + b.commands[cb].count)) ++cb;
        // Compares the commands that contain index i, not the command lists, so a last command
        // that has grown longer since still matches over its shared part.
        if (ca == a.commands.size() || cb == b.commands.size() || !sameState(a.commands[ca], b.commands[cb])) break;
        const GLuint ia = a.indices[i], ib = b.indices[i];
        if (ia != ib || ia >= a.verts.size() || ib >= b.verts.size() || !sameVertex(a.verts[ia], b.verts[ib])) break;
    }
    // Whole triangles only.
    return i - i % 3;
}

// Makes this batch a copy of the first count indices of another, with the vertices they need. From
// two quads in one command, count 6 keeps indices up to 3, hence 4 vertices, and shortens the
// command from 12 to 6.
void GlRenderer::Batch::keepPrefix(const Batch& from, size_t count) {
    indices.assign(from.indices.begin(), from.indices.begin() + std::ptrdiff_t(count));
    GLuint top = 0;
    for (GLuint k : indices) top = std::max(top, k + 1);
    verts.assign(from.verts.begin(), from.verts.begin() + std::ptrdiff_t(std::min(size_t(top), from.verts.size())));
    commands.clear();
    for (const Command& c : from.commands) {
        if (size_t(c.first) >= count) break;
        commands.push_back(c);
        commands.back().count = int(std::min(size_t(c.first + c.count), count)) - c.first;
    }
}

// Removes the first count indices but leaves the vertices, so the remaining indices keep their
// values. Dropping 18 turns a command at 12 with 18 indices into one at 0 with 12, while a command
// that ended at 12 vanishes.
void GlRenderer::Batch::dropFront(size_t count) {
    count = std::min(count, indices.size());
    indices.erase(indices.begin(), indices.begin() + std::ptrdiff_t(count));
    std::vector<Command> left;
    for (Command c : commands) {
        const int end = std::max(0, c.first + c.count - int(count));
        c.first = std::max(0, c.first - int(count));
        c.count = end - c.first;
        if (c.count > 0) left.push_back(c);
    }
    commands = std::move(left);
}

// Tells whether a triangle of this batch reads from the given part of a texture. It compares
// bounding boxes, so it may say yes for a triangle that just comes near; that costs a redraw, not
// a wrong picture. Regions that merely touch do not count: u up to 0.375 does not meet one
// starting at 0.375.
bool GlRenderer::Batch::drawsFrom(GLuint texture, float u0, float v0, float u1, float v1) const {
    for (const Command& c : commands) {
        if (c.texture != texture) continue;
        for (int i = c.first; i + 2 < c.first + c.count; i += 3) {
            // Starts outside the 0 to 1 range of texture coordinates, so that the first vertex
            // replaces all four values.
            float lu = 2.f, lv = 2.f, hu = -1.f, hv = -1.f;
            for (int k = 0; k < 3; ++k) {
                const GLuint at = indices[size_t(i + k)];
                if (at >= verts.size()) continue;
                lu = std::min(lu, verts[at].u);
                hu = std::max(hu, verts[at].u);
                lv = std::min(lv, verts[at].v);
                hv = std::max(hv, verts[at].v);
            }
            if (lu < u1 && hu > u0 && lv < v1 && hv > v0) return true;
        }
    }
    return false;
}

// Gives up a kept picture when it shows the part of the texture just overwritten. Uploads
// elsewhere on the page leave it valid, so loading new pictures does not force a full redraw.
void GlRenderer::forgetRegion(GLuint texture, float u0, float v0, float u1, float v1) {
    if (lastValid_ && last_.drawsFrom(texture, u0, v0, u1, v1)) lastValid_ = false;
    if (cacheValid_ && kept_.drawsFrom(texture, u0, v0, u1, v1)) cacheValid_ = false;
}

void GlRenderer::forgetKeptPictures() {
    lastValid_ = false;
    cacheValid_ = false;
}

// --- the frame -----------------------------------------------------------------------------

void GlRenderer::beginScene(int width, int height, Color background) {
    // Must come before a frame's drawing calls, as it resets the clip, the cover position and the
    // counters. A zero or negative size becomes 1, because a framebuffer needs at least one pixel
    // each way.
    width = std::max(1, width);
    height = std::max(1, height);
    drawCalls_ = 0;
    shaded_ = 0.0;
    if (!sceneFbo_ || width != sceneW_ || height != sceneH_) {
        // Scene and cache are replaced together: the copy between them in drawKeepingStillLayers
        // assumes equal sizes.
        for (GLuint* t : {&sceneTex_, &cacheTex_})
            if (*t) gl_.DeleteTextures(1, t);
        if (!sceneFbo_) gl_.GenFramebuffers(1, &sceneFbo_);
        if (!cacheFbo_) gl_.GenFramebuffers(1, &cacheFbo_);
        sceneTex_ = newTexture(width, height, nullptr, 0);
        cacheTex_ = newTexture(width, height, nullptr, 0);
        for (auto [fbo, tex] : {std::pair{sceneFbo_, sceneTex_}, std::pair{cacheFbo_, cacheTex_}}) {
            gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
            gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
            if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Debuger::LogError("the scene picture of " + std::to_string(width) + "x" + std::to_string(height) +
                                  " pixels cannot be drawn into");
        }
        sceneW_ = width;
        sceneH_ = height;
        // The new textures hold undefined contents, so neither may be taken for the last frame.
        forgetKeptPictures();
    }
    background_ = background;
    // Cleared when something is drawn: a frame that keeps the last picture
    // does not clear it.
    sceneCleared_ = false;
    earlyFlush_ = false;
    clipped_ = false;
    coverAt_ = size_t(-1);
}

// Starts the frame at its last full opaque quad by making that quad's colour the background. It is
// skipped after an early flush, as the scene has then been cleared and drawn on already.
void GlRenderer::dropHidden() {
    if (coverAt_ == size_t(-1) || earlyFlush_) return;
    // On a software rasteriser a clear costs a fraction of shading the
    // same pixels, and what was under the quad costs nothing.
    frame_.dropFront(coverAt_ + 6);
    // The quad itself goes too, hence the 6 indices above: the clear now paints its colour. Byte
    // 255 becomes 1.0, the range ClearColor takes.
    background_ = Color(float(coverColour_.r) / 255.f, float(coverColour_.g) / 255.f, float(coverColour_.b) / 255.f);
    coverAt_ = size_t(-1);
}

void GlRenderer::clearScene() { clearTarget(sceneFbo_); sceneCleared_ = true; }

// Clears to the frame's background with full alpha, so dropHidden must have had its chance to
// change background_ first.
void GlRenderer::clearTarget(GLuint framebuffer) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.Viewport(0, 0, sceneW_, sceneH_);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.ClearColor(background_.r, background_.g, background_.b, 1.f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
}

// Finishes the frame in one of three ways: completes one that was partly drawn, reuses the scene
// texture when nothing changed, or redraws what differs. dropHidden runs first because the
// comparisons use the shortened batch and its background.
void GlRenderer::endScene() {
    auto sameColour = [](const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    dropHidden();
    const size_t total = frame_.indices.size();
    lastSceneReused_ = false;
    lastKept_ = 0;
    lastTotal_ = total;
    if (earlyFlush_) {
        // Part of it is drawn already: the rest goes on top, nothing kept.
        if (!sceneCleared_) clearScene();
        uploadBatch();
        drawRange(sceneFbo_, 0, total);
    } else {
        const bool sameBackground = sameColour(background_, lastBackground_);
        const size_t common = lastValid_ && sameBackground ? Batch::commonPrefix(frame_, last_) : 0;
        // Both lengths must match: a frame that is merely the beginning of the last one would
        // otherwise leave the rest of the old picture showing. last_ stays as it is, ready for the
        // next comparison.
        if (lastValid_ && sameBackground && common == total && total == last_.indices.size()) {
            // Exactly the last frame: its picture is still there.
            lastSceneReused_ = true;
            lastKept_ = total;
            frame_.clear();
            lastDrawCalls_ = 0;
            lastShaded_ = 0.0;
            return;
        }
        drawKeepingStillLayers(common);
    }
    // The batch becomes the one to compare with next time; swapping avoids copying it.
    std::swap(last_, frame_);
    frame_.clear();
    // After an early flush last_ holds just the part drawn since, which does not describe the
    // scene texture.
    lastValid_ = !earlyFlush_;
    lastBackground_ = background_;
    lastDrawCalls_ = drawCalls_;
    lastShaded_ = shaded_;
}

// Say 30 indices are drawn, 18 match the last frame and 12 are in the cache. Indices 12 to 18 are
// added to the cache, the cache is copied to the scene, and 18 to 30 are drawn on top. Something
// therefore has to stay unchanged for two frames before it is cached.
void GlRenderer::drawKeepingStillLayers(size_t common) {
    // What this frame shares with the last one from its start (the desk,
    // the cards at rest, their texts) is kept in a picture of its own and
    // copied under what changed, which alone is drawn. On a software
    // rasteriser blended pixels are most of a frame.
    const size_t total = frame_.indices.size();
    if (cacheValid_ && !(keptBackground_.r == background_.r && keptBackground_.g == background_.g &&
                         keptBackground_.b == background_.b))
        cacheValid_ = false;
    // The cached picture cannot be partly undone: if one of its triangles changed, moved or
    // disappeared, it is rebuilt from nothing.
    if (cacheValid_ && Batch::commonPrefix(frame_, kept_) < kept_.indices.size()) cacheValid_ = false;
    size_t kept = cacheValid_ ? kept_.indices.size() : 0;
    uploadBatch();
    // With nothing in common yet, as after a resize, no cache is started and the whole frame goes
    // directly into the scene.
    if (!cacheValid_ && common > 0) {
        clearTarget(cacheFbo_);
        keptBackground_ = background_;
        cacheValid_ = true;
    }
    if (cacheValid_ && common > kept) {
        // More of the frame came to rest: it joins the kept picture.
        drawRange(cacheFbo_, kept, common);
        // kept_ must describe exactly what the cache picture contains, so it is updated together
        // with the drawing above.
        kept_.keepPrefix(frame_, common);
        kept = common;
    }
    if (cacheValid_) {
        // The copy replaces every pixel of the scene, background included, so it also stands in
        // for the clear.
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, cacheFbo_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        gl_.BlitFramebuffer(0, 0, sceneW_, sceneH_, 0, 0, sceneW_, sceneH_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        sceneCleared_ = true;
        lastKept_ = kept;
    } else if (!sceneCleared_) {
        clearScene();
    }
    // If the cache already covers the whole frame, the range is empty and drawRange returns at
    // once.
    drawRange(sceneFbo_, kept, total);
}

// Reads the window's own framebuffer, not the scene, and returns rows from the top. Call it before
// swap, because the back buffer's contents are undefined afterwards. On failure rgba has its full
// size but holds zeros. Framebuffer 0 stays bound.
bool GlRenderer::readPixels(int width, int height, std::vector<unsigned char>& rgba) {
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    std::vector<unsigned char> rows(rgba.size());
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    if (gl_.GetError() != GL_NO_ERROR) return false;
    // GL counts rows from the bottom.
    const size_t stride = size_t(width) * 4;
    // With a height of 3, row 0 of the result comes from row 2 of what GL returned.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[size_t(y) * stride], &rows[size_t(height - 1 - y) * stride], stride);
    return true;
}

void GlRenderer::swap() { SDL_GL_SwapWindow(window_); }

} // namespace QuillHost
