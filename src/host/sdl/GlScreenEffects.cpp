/*
 * Puts a finished scene texture on the window through GLSL effect shaders, using raw GL calls
 * inside the context that SDL_Renderer owns. create() loads the GL functions, compiles the fullest
 * shaders and allocates the warp map, or gives null with a reason. Each present() then blurs a
 * bloom copy, rebuilds the effect mesh, uploads its warp map, renders bloom, overlay and
 * transition into a cover texture if the frame needs one, and draws the scene with that cover.
 * Programs are compiled per effect combination and cached. SDL queues its own draws, so the queue
 * is flushed before raw GL drawing.
 */
#include "host/sdl/GlScreenEffects.h"

// Sections: the shader text; the GL functions we load; building the
// program; one frame (bloom copy, uniforms, the pass with GL state kept).
#include "host/PostProcessVolume.h"
#include "host/sdl/EffectGrading.h"
#include "host/sdl/EffectShader.h"
#include "host/sdl/ScreenEffectStack.h"
#include "host/sdl/TextureCache.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {

// --- the shader --------------------------------------------------------------------------
// One rectangle over the view; `pic` runs over it top to bottom. Where the
// scene is read (lens distortion, refraction, the colours' shift) and the
// vignette come per corner of ScreenEffectStack's grid, from two small
// pictures (see EffectShader).
const char* kVertex = R"(#version 120
varying vec2 pic;
void main() {
    pic = gl_MultiTexCoord0.xy;
    gl_Position = gl_Vertex;
}
)";

constexpr GLenum kRgba32f = 0x8814; // GL_RGBA32F(_ARB): float textures are in every Mesa

} // namespace

// --- the GL functions ----------------------------------------------------------------------

struct GlScreenEffects::Gl {
    // The pointers stay null until build() resolves them in the renderer's context. Even the
    // oldest GL entry points are looked up this way, so nothing here calls a linked GL symbol
    // directly.
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM1FPROC Uniform1f = nullptr;
    PFNGLUNIFORM2FPROC Uniform2f = nullptr;
    PFNGLUNIFORM3FPROC Uniform3f = nullptr;
    PFNGLUNIFORM4FPROC Uniform4f = nullptr;
    PFNGLUNIFORMMATRIX3FVPROC UniformMatrix3fv = nullptr;
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    void(APIENTRY* GetIntegerv)(GLenum, GLint*) = nullptr;
    void(APIENTRY* PushAttrib)(GLbitfield) = nullptr;
    void(APIENTRY* PopAttrib)() = nullptr;
    void(APIENTRY* Viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* Disable)(GLenum) = nullptr;
    void(APIENTRY* Begin)(GLenum) = nullptr;
    void(APIENTRY* End)() = nullptr;
    void(APIENTRY* TexCoord2f)(GLfloat, GLfloat) = nullptr;
    void(APIENTRY* Vertex2f)(GLfloat, GLfloat) = nullptr;
    void(APIENTRY* MultiTexCoord2f)(GLenum, GLfloat, GLfloat) = nullptr;
    void(APIENTRY* GenTextures)(GLsizei, GLuint*) = nullptr;
    void(APIENTRY* DeleteTextures)(GLsizei, const GLuint*) = nullptr;
    void(APIENTRY* BindTexture)(GLenum, GLuint) = nullptr;
    void(APIENTRY* TexParameteri)(GLenum, GLenum, GLint) = nullptr;
    void(APIENTRY* TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) = nullptr;
    void(APIENTRY* TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) = nullptr;
    void(APIENTRY* PixelStorei)(GLenum, GLint) = nullptr;
    // The grid's warp map, one texel per grid corner. It is 0 until build() has loaded every
    // function, so a value other than 0 also means that DeleteTextures can be called.
    GLuint warpTex = 0;

    template <typename F>
    bool load(F& f, const char* name) {
        // F is deduced from the member passed in, so each pointer gets its own signature without a
        // cast at the call. A missing function leaves null and gives false, which ends the &&
        // chain in build().
        f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return f != nullptr;
    }
};

// The shaders are GLSL 1.20 and the quad is drawn with glBegin, so only SDL's desktop "opengl"
// renderer will do; "opengles2" or "direct3d" is turned down before anything is allocated. When
// build() fails, the half-built object is destroyed on return, so the destructor has to cope with
// every stage of build().
std::unique_ptr<GlScreenEffects> GlScreenEffects::create(SDL_Renderer* renderer, TextureCache& textures,
                                                         ScreenEffectStack& stack, std::string& why) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl") {
        why = "the renderer is not OpenGL";
        return nullptr;
    }
    std::unique_ptr<GlScreenEffects> e(new GlScreenEffects(renderer, textures, stack));
    if (!e->build(why)) return nullptr;
    return e;
}

// Only stores its arguments and makes an empty function table. No GL call is possible until
// build() has succeeded, which is why create() is the way in.
GlScreenEffects::GlScreenEffects(SDL_Renderer* renderer, TextureCache& textures, ScreenEffectStack& stack)
    : renderer_(renderer), textures_(textures), stack_(stack), gl_(std::make_unique<Gl>()) {}

// The renderer must still be alive here: the queue is flushed through it, and the textures
// destroyed below belong to it.
GlScreenEffects::~GlScreenEffects() {
    // DeleteProgram is null if loading stopped before it, and then no program can exist either.
    // The flush issues SDL's queued draws before GL objects disappear.
    if (gl_ && gl_->DeleteProgram) {
        SDL_RenderFlush(renderer_);
        for (const auto* list : {&programs_, &coverPrograms_})
            for (GLuint p : *list)
                if (p) gl_->DeleteProgram(p);
        if (gl_->warpTex) gl_->DeleteTextures(1, &gl_->warpTex);
    }
    for (SDL_Texture* t : {bloomA_, bloomB_, cover_})
        if (t) SDL_DestroyTexture(t);
}

// --- building the program ------------------------------------------------------------------

bool GlScreenEffects::build(std::string& why) {
    // The chain stops at the first function that is missing and leaves the later pointers null, so
    // nothing may be called through the table unless ok is true.
    Gl& g = *gl_;
    bool ok = g.load(g.CreateShader, "glCreateShader") && g.load(g.ShaderSource, "glShaderSource") &&
              g.load(g.CompileShader, "glCompileShader") && g.load(g.GetShaderiv, "glGetShaderiv") &&
              g.load(g.GetShaderInfoLog, "glGetShaderInfoLog") && g.load(g.DeleteShader, "glDeleteShader") &&
              g.load(g.CreateProgram, "glCreateProgram") && g.load(g.AttachShader, "glAttachShader") &&
              g.load(g.LinkProgram, "glLinkProgram") && g.load(g.GetProgramiv, "glGetProgramiv") &&
              g.load(g.GetProgramInfoLog, "glGetProgramInfoLog") && g.load(g.DeleteProgram, "glDeleteProgram") &&
              g.load(g.UseProgram, "glUseProgram") && g.load(g.GetUniformLocation, "glGetUniformLocation") &&
              g.load(g.Uniform1i, "glUniform1i") && g.load(g.Uniform1f, "glUniform1f") &&
              g.load(g.Uniform2f, "glUniform2f") && g.load(g.Uniform3f, "glUniform3f") &&
              g.load(g.Uniform4f, "glUniform4f") && g.load(g.UniformMatrix3fv, "glUniformMatrix3fv") &&
              g.load(g.ActiveTexture, "glActiveTexture") && g.load(g.GetIntegerv, "glGetIntegerv") &&
              g.load(g.PushAttrib, "glPushAttrib") && g.load(g.PopAttrib, "glPopAttrib") &&
              g.load(g.Viewport, "glViewport") && g.load(g.Disable, "glDisable") && g.load(g.Begin, "glBegin") &&
              g.load(g.End, "glEnd") && g.load(g.TexCoord2f, "glTexCoord2f") && g.load(g.Vertex2f, "glVertex2f") &&
              g.load(g.MultiTexCoord2f, "glMultiTexCoord2f") &&
              g.load(g.GenTextures, "glGenTextures") && g.load(g.DeleteTextures, "glDeleteTextures") &&
              g.load(g.BindTexture, "glBindTexture") && g.load(g.TexParameteri, "glTexParameteri") &&
              g.load(g.TexImage2D, "glTexImage2D") && g.load(g.TexSubImage2D, "glTexSubImage2D") &&
              g.load(g.PixelStorei, "glPixelStorei");
    if (!ok) {
        why = "the OpenGL context lacks shader functions";
        return false;
    }
    SDL_RenderFlush(renderer_);
    // The fullest ones tell whether the shaders build at all.
    if (!programFor(false, EffectShader::kVariants - 1, why) || !programFor(true, EffectShader::kVariants - 1, why))
        return false;
    // The small picture of the grid, on a unit SDL does not use.
    GLint previousUnit = 0;
    // SDL's active unit is saved and put back, since SDL would otherwise go on binding its
    // textures to unit 4.
    g.GetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    g.ActiveTexture(GL_TEXTURE4);
    g.GenTextures(1, &g.warpTex);
    g.BindTexture(GL_TEXTURE_2D, g.warpTex);
    // Linear filtering blends between neighbouring grid corners, so a pixel inside a cell gets a
    // value between those of its corners. Clamping keeps the outer corners from mixing with the
    // opposite edge.
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A grid of kColumns by kRows cells has one more corner than cells each way, hence the + 1.
    // Null only reserves the storage; uploadMap() fills it each frame with TexSubImage2D and
    // relies on this exact size and format.
    g.TexImage2D(GL_TEXTURE_2D, 0, GLint(kRgba32f), EffectMesh::kColumns + 1, EffectMesh::kRows + 1, 0, GL_RGBA, GL_FLOAT,
                 nullptr);
    g.BindTexture(GL_TEXTURE_2D, 0);
    g.ActiveTexture(GLenum(previousUnit));
    return true;
}

// Gives the program for a combination of effects, compiling it on first use. Returns 0 and sets
// `why` on failure; the slot then stays 0, so the next call tries again.
unsigned GlScreenEffects::programFor(bool cover, int variant, std::string& why) {
    // The slot is a reference into the cache, so assigning it at the end stores the program. Cover
    // programs are told apart by the kCovered bits alone and scene programs by fragmentKey(), so
    // variants that differ only in other bits share one program.
    GLuint& slot = cover ? coverPrograms_[size_t(variant & EffectShader::kCovered)]
                         : programs_[size_t(EffectShader::fragmentKey(variant))];
    if (slot) return slot;
    Gl& g = *gl_;
    auto compile = [&](GLenum kind, const char* text) -> GLuint {
        GLuint s = g.CreateShader(kind);
        g.ShaderSource(s, 1, &text, nullptr);
        g.CompileShader(s);
        GLint done = 0;
        g.GetShaderiv(s, GL_COMPILE_STATUS, &done);
        if (!done) {
            char log[1024] = {};
            g.GetShaderInfoLog(s, sizeof log, nullptr, log);
            why = std::string("the effect shader does not compile: ") + log;
            g.DeleteShader(s);
            return 0;
        }
        return s;
    };
    using namespace EffectShader;
    GLuint vs = compile(GL_VERTEX_SHADER, kVertex);
    const std::string fragment =
        cover ? coverFragment(Glsl::Legacy120, variant) : EffectShader::fragment(Glsl::Legacy120, variant);
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment.c_str()) : 0;
    if (!vs || !fs) {
        if (vs) g.DeleteShader(vs);
        return 0;
    }
    GLuint program = g.CreateProgram();
    g.AttachShader(program, vs);
    g.AttachShader(program, fs);
    g.LinkProgram(program);
    // Once attached, the shaders are only marked for deletion and go away with the program, so
    // neither the failure path below nor the destructor has to track them.
    g.DeleteShader(vs);
    g.DeleteShader(fs);
    GLint linked = 0;
    g.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        g.GetProgramInfoLog(program, sizeof log, nullptr, log);
        why = std::string("the effect shader does not link: ") + log;
        g.DeleteProgram(program);
        return 0;
    }
    // glUniform calls act on the program in use, so this one is made current for the constants
    // below and SDL's is put back afterwards. The values stay with the program and need not be set
    // again each frame.
    GLint previous = 0;
    g.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    g.UseProgram(program);
    // A name's place in the list is its texture unit: scene on 0, warpTex on 4, coverTex on 5.
    // present() and uploadMap() bind to these same numbers, so the order must change with them. A
    // variant that does not read a sampler has no location for it and is skipped.
    const char* samplers[] = {"scene", "bloomTex", "overlayTex", "transitionTex", "warpTex", "coverTex"};
    for (int i = 0; i < 6; ++i)
        if (GLint at = g.GetUniformLocation(program, samplers[i]); at >= 0) g.Uniform1i(at, i);
    g.Uniform4f(g.GetUniformLocation(program, "warpGrid"), float(EffectMesh::kColumns), float(EffectMesh::kRows),
                float(EffectMesh::kColumns + 1), float(EffectMesh::kRows + 1));
    // SDL's textures are whole pictures.
    g.Uniform4f(g.GetUniformLocation(program, "overlayRegion"), 0.f, 0.f, 1.f, 1.f);
    g.Uniform4f(g.GetUniformLocation(program, "transitionRegion"), 0.f, 0.f, 1.f, 1.f);
    g.UseProgram(GLuint(previous));
    slot = program;
    return program;
}

// --- one frame -----------------------------------------------------------------------------

SDL_Texture* GlScreenEffects::blurredCopy(SDL_Texture* scene, int w, int h) {
    // A 1920 x 1080 scene gives 240 x 135 here and 120 x 67 for the second target. The max keeps
    // very small scenes from asking for a side of 0.
    int aw = std::max(1, w / 8), ah = std::max(1, h / 8);
    // Keeps a texture that already has the right size, so targets are remade only when the scene's
    // size changes. Linear scaling is what does the blurring in the copies below.
    auto ensure = [&](SDL_Texture*& t, int tw, int th) {
        int have_w = 0, have_h = 0;
        if (t && SDL_QueryTexture(t, nullptr, nullptr, &have_w, &have_h) == 0 && have_w == tw && have_h == th) return true;
        if (t) SDL_DestroyTexture(t);
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t != nullptr;
    };
    if (!ensure(bloomA_, aw, ah) || !ensure(bloomB_, std::max(1, aw / 2), std::max(1, ah / 2))) return nullptr;
    bloomW_ = aw;
    bloomH_ = ah;
    // Down to an eighth, a sixteenth and back: a soft blur for a few pixels' work.
    SDL_SetTextureBlendMode(scene, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(bloomA_, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(bloomB_, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, bloomA_);
    SDL_RenderCopy(renderer_, scene, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, bloomB_);
    SDL_RenderCopy(renderer_, bloomA_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, bloomA_);
    SDL_RenderCopy(renderer_, bloomB_, nullptr, nullptr);
    return bloomA_;
}

// Gives the cover texture in the size asked for, reusing the last one if it matches. Null means it
// could not be created, and present() then gives up on the frame.
SDL_Texture* GlScreenEffects::coverTarget(int width, int height) {
    int haveW = 0, haveH = 0;
    if (cover_ && SDL_QueryTexture(cover_, nullptr, nullptr, &haveW, &haveH) == 0 && haveW == width && haveH == height)
        return cover_;
    if (cover_) SDL_DestroyTexture(cover_);
    cover_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (cover_) SDL_SetTextureScaleMode(cover_, SDL_ScaleModeLinear);
    return cover_;
}

// Draws one frame to the window. `view` is in window pixels from the top left, and outputHeight
// turns it into GL's bottom-up coordinates. A false return means the frame was not drawn: either a
// program or the cover was not available, or a texture could not be bound, in which case the
// window has already been cleared to black.
bool GlScreenEffects::present(SDL_Texture* scene, const SDL_Rect& view, int outputHeight, const PostProcessProfile* profile,
                              float weight) {
    Gl& g = *gl_;
    weight = std::clamp(weight, 0.f, 1.f);
    // A null profile or a weight of 0 turns the profile's effects off, but the scene still goes
    // through the shader.
    const PostProcessProfile* p = profile && weight > 0.f ? profile : nullptr;
    int sceneW = 0, sceneH = 0;
    SDL_QueryTexture(scene, nullptr, nullptr, &sceneW, &sceneH);
    // Effects count as off at or below 0.001 after weighting: an intensity of 0.5 at weight 0.001
    // gives 0.0005 and is skipped. If the blur targets cannot be made, the frame goes on without
    // bloom.
    float bloomIntensity = p && p->bloom.active ? p->bloom.intensity * weight : 0.f;
    SDL_Texture* bloom = bloomIntensity > 0.001f ? blurredCopy(scene, sceneW, sceneH) : nullptr;
    if (!bloom) bloomIntensity = 0.f;
    auto picture = [&](bool on, const std::string& name) -> const CachedTexture* {
        return on && !name.empty() ? textures_.imageIfPresent("PostResource/" + name) : nullptr;
    };
    const bool overlayOn = p && p->overlay.active && p->overlay.intensity * weight > 0.001f;
    const bool transitionOn =
        p && p->transition.active && ScreenEffectStack::transitionOpacity(p->transition) * weight > 0.001f;
    const bool grainOn = p && p->filmGrain.active && p->filmGrain.intensity * weight > 0.001f;
    // Null when the effect is off, names no picture, or the picture is not present. White is then
    // bound in its place so that the sampler still has a texture.
    const CachedTexture* overlayTex = picture(overlayOn, p ? p->overlay.texture : "");
    const CachedTexture* transitionTex = picture(transitionOn, p ? p->transition.gradientTexture : "");
    const CachedTexture& white = textures_.white();
    // Must come before the variant is chosen and the map uploaded, as both read the mesh built
    // here.
    stack_.buildMesh(view, p, weight);
    using namespace EffectShader;
    const int variant = (stack_.mesh().chromatic() ? kChromatic : 0) | (bloom ? kBloom : 0) | (grainOn ? kGrain : 0) |
                        (overlayOn ? kOverlay : 0) | (transitionOn ? kTransition : 0);
    std::string why;
    const GLuint program = programFor(false, variant, why);
    const GLuint coverProgram = (variant & kCovered) ? programFor(true, variant, why) : 0;
    SDL_Texture* cover = (variant & kCovered) ? coverTarget(std::max(1, view.w / kCoverStep), std::max(1, view.h / kCoverStep))
                                              : nullptr;
    // Checked before the window is cleared or any texture is bound, so there is no GL state to put
    // back on this way out.
    if (!program || ((variant & kCovered) && (!coverProgram || !cover))) return false;

    // Everything we change is put back: SDL keeps drawing with its own idea
    // of the GL state after us.
    GLint previousProgram = 0, previousUnit = 0;
    g.GetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    g.GetIntegerv(GL_ACTIVE_TEXTURE, &previousUnit);
    bool bound = true;
    // Binds SDL textures to units 0-3 (or 5), runs `draw`, unbinds them.
    auto withTextures = [&](std::initializer_list<std::pair<int, SDL_Texture*>> units, auto draw) {
        // Saves the enables, viewport and texture bindings that SDL believes are set. The program
        // in use is not among the saved attributes, which is why it is kept in previousProgram.
        g.PushAttrib(GL_ALL_ATTRIB_BITS);
        for (auto [unit, texture] : units) {
            g.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
            float tw = 1.f, th = 1.f;
            // For an ordinary 2D texture SDL reports the used extent as at most 1. A larger value
            // means a rectangle texture addressed in pixels, which these shaders' 0 to 1
            // coordinates cannot read. A failure here also keeps the later pass from running.
            if (SDL_GL_BindTexture(texture, &tw, &th) != 0 || tw > 1.01f || th > 1.01f) bound = false;
        }
        if (bound) {
            g.Disable(GL_BLEND);
            g.Disable(GL_SCISSOR_TEST);
            g.Disable(GL_DEPTH_TEST);
            draw();
        }
        // Runs even after a failed bind. Going backwards unwinds the units in the opposite order
        // to the binding.
        for (auto it = std::rbegin(units); it != std::rend(units); ++it) {
            g.ActiveTexture(GLenum(GL_TEXTURE0 + it->first));
            SDL_GL_UnbindTexture(it->second);
        }
        g.PopAttrib();
    };
    // Comes after the active unit was saved, because it switches to unit 4 and leaves the map
    // bound there for both passes.
    uploadMap(view, p, weight);
    if (cover) {
        // The target is switched and the queue flushed first, so that the bloom copies are
        // finished and the quad lands in the cover. This pass has to be complete before the second
        // one reads the cover on unit 5.
        SDL_SetRenderTarget(renderer_, cover);
        SDL_RenderFlush(renderer_);
        withTextures({{1, bloom ? bloom : white.texture.sdl},
                      {2, overlayTex ? overlayTex->texture.sdl : white.texture.sdl},
                      {3, transitionTex ? transitionTex->texture.sdl : white.texture.sdl}},
                     [&] {
                         g.UseProgram(coverProgram);
                         g.Viewport(0, 0, std::max(1, view.w / kCoverStep), std::max(1, view.h / kCoverStep));
                         setCoverUniforms(coverProgram, p, weight, bloomIntensity, overlayTex != nullptr,
                                          transitionTex != nullptr);
                         drawQuad(true);
                     });
    }
    // Clears the whole window, so the bars around a smaller view are black. Without the flush SDL
    // would run its queued clear after our quad and wipe the picture.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderFlush(renderer_);
    if (bound)
        withTextures({{0, scene}, {5, cover ? cover : white.texture.sdl}}, [&] {
            g.UseProgram(program);
            // GL counts rows from the bottom: with an output height of 1080, a view at y 100 and
            // 900 high starts at 1080 - 100 - 900 = 80.
            g.Viewport(view.x, outputHeight - view.y - view.h, view.w, view.h);
            setUniforms(program, p, weight, view);
            drawQuad(false);
        });
    g.ActiveTexture(GL_TEXTURE4);
    g.BindTexture(GL_TEXTURE_2D, 0);
    g.ActiveTexture(GLenum(previousUnit));
    g.UseProgram(GLuint(previousProgram));
    return bound;
}

// Sets what scene and cover programs have in common. The program must already be in use. GL
// ignores a location of -1, so a variant that lacks one of these uniforms needs no check.
void GlScreenEffects::setSharedUniforms(unsigned program, const PostProcessProfile* p, float weight) {
    Gl& g = *gl_;
    const bool vignette = p && p->vignette.active && p->vignette.intensity * weight > 0.001f;
    const Color c = vignette ? p->vignette.color : Color::white();
    g.Uniform3f(g.GetUniformLocation(program, "vignetteColour"), c.r, c.g, c.b);
    g.Uniform1f(g.GetUniformLocation(program, "chromatic"), stack_.mesh().chromaticAmount());
}

void GlScreenEffects::setUniforms(unsigned program, const PostProcessProfile* p, float weight, const SDL_Rect& view) {
    Gl& g = *gl_;
    auto at = [&](const char* name) { return g.GetUniformLocation(program, name); };
    const EffectGrading e = EffectGrading::of(p, weight, view.w);
    setSharedUniforms(program, p, weight);
    const std::array<float, 9> grading = e.matrix();
    // GL_FALSE makes GL read the nine floats column by column, so matrix() has to deliver them in
    // that order.
    g.UniformMatrix3fv(at("grading"), 1, GL_FALSE, grading.data());
    g.Uniform1f(at("gradingOffset"), e.offset());
    g.Uniform3f(at("grain"), e.grainIntensity, e.grainPixel, e.grainPattern);
}

// Sets the values for the cover pass. `overlay` may be true only with a profile, since p is read
// without a check in that case; present() ensures this because a picture is looked up only when p
// is set.
void GlScreenEffects::setCoverUniforms(unsigned program, const PostProcessProfile* p, float weight, float bloomIntensity,
                                       bool overlay, bool transitionTextured) {
    Gl& g = *gl_;
    auto at = [&](const char* name) { return g.GetUniformLocation(program, name); };
    const EffectGrading e = EffectGrading::of(p, weight, 1);
    setSharedUniforms(program, p, weight);
    g.Uniform2f(at("bloom"), bloomIntensity, e.bloomCut);
    g.Uniform3f(at("bloomColor"), e.bloomColor.r, e.bloomColor.g, e.bloomColor.b);
    // The copy is blurred already: the four reads fall on one place.
    g.Uniform2f(at("bloomTap"), 0.f, 0.f);
    g.Uniform1f(at("overlay"), overlay ? std::clamp(p->overlay.intensity, 0.f, 1.f) * weight : 0.f);
    // Unlike the overlay, a transition keeps its strength without a picture; the second value
    // tells the shader whether there is one to read.
    float dip = p && p->transition.active ? ScreenEffectStack::transitionOpacity(p->transition) * weight : 0.f;
    g.Uniform2f(at("transition"), dip, transitionTextured ? 1.f : 0.f);
}

// Writes this frame's warp values into the texture made by build(). warp_ must come back with four
// floats for each of the mapW x mapH corners, as that is how much GL reads.
void GlScreenEffects::uploadMap(const SDL_Rect& view, const PostProcessProfile* p, float weight) {
    Gl& g = *gl_;
    const int mapW = EffectMesh::kColumns + 1, mapH = EffectMesh::kRows + 1;
    stack_.mesh().warpMap(false, p, weight, float(view.w) / float(std::max(1, view.h)), warp_);
    // A row length left over from another upload would make GL step through warp_ with the wrong
    // stride; 0 means the rows are packed.
    g.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    g.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    g.ActiveTexture(GL_TEXTURE4);
    g.BindTexture(GL_TEXTURE_2D, g.warpTex);
    g.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mapW, mapH, GL_RGBA, GL_FLOAT, warp_.data());
}

// Covers the current viewport with one quad. The vertex shader passes positions straight through,
// so they are in clip space, from -1 to 1. Corner (0, 0) goes to (-1, 1), the top left, for the
// window; with `flip` it goes to (-1, -1), so that the picture's top row becomes the first row of
// the cover texture and can be read with the same coordinates.
void GlScreenEffects::drawQuad(bool flip) {
    Gl& g = *gl_;
    g.Begin(GL_QUADS);
    const float corners[4][2] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
    for (const auto& c : corners) {
        g.MultiTexCoord2f(GL_TEXTURE0, c[0], c[1]);
        g.Vertex2f(c[0] * 2.f - 1.f, flip ? c[1] * 2.f - 1.f : 1.f - c[1] * 2.f);
    }
    g.End();
}

} // namespace QuillHost
