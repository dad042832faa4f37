/*
 * Draws the finished scene into the window through shaders chosen by which effects are on.
 * present() drives a frame: it makes the small bloom copy if needed, uploads the distortion map,
 * turns the active effects into a variant bit mask, draws the cover picture and then runs the
 * full-size pass over the view. Programs are built per variant on first use and kept until the
 * pass is destroyed. All draws share one quad, and sampler uniforms are tied to fixed texture
 * units, so a picture must be bound to the unit its sampler expects.
 */
#include "host/sdl/GlEffectPass.h"

// Sections: the shader text; building; one frame (bloom copy, mesh,
// uniforms, the pass).
#include "host/PostProcessVolume.h"
#include "host/sdl/EffectGrading.h"
#include "host/sdl/EffectShader.h"
#include "host/sdl/GlRenderer.h"
#include "host/sdl/ScreenEffectStack.h"
#include "host/sdl/TextureCache.h"
#include "core/Debuger.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

// --- the shader text -----------------------------------------------------------------------
// The scene and bloom pictures are GL render targets (bottom row first), so
// their coordinates come flipped; `pic` runs top to bottom like the atlas.
const char* kVertex = R"(#version 330 core
in vec2 position;
in vec2 picIn;
uniform float upsideDown; // 1: pic's top row at the bottom (a picture read back as a texture)
out vec2 pic;
void main() {
    pic = picIn;
    gl_Position = vec4(position.x, upsideDown > 0.5 ? -position.y : position.y, 0.0, 1.0);
}
)";

// The view's rectangle: place, then picture coordinates (top row first).
const float kQuad[] = {-1.f, 1.f, 0.f, 0.f, 1.f, 1.f, 1.f, 0.f, 1.f, -1.f, 1.f, 1.f, -1.f, -1.f, 0.f, 1.f};
// The corners run top left, top right, bottom right, bottom left, so the two triangles share the
// diagonal from corner 0 to corner 2.
const GLuint kQuadIndices[] = {0, 1, 2, 0, 2, 3};



} // namespace

// --- building ------------------------------------------------------------------------------

std::unique_ptr<GlEffectPass> GlEffectPass::create(GlRenderer& renderer, TextureCache& textures, std::string& why) {
    // If build() fails halfway, dropping the pointer runs the destructor, which frees whatever had
    // been made up to then.
    std::unique_ptr<GlEffectPass> p(new GlEffectPass(renderer, textures));
    if (!p->build(why)) return nullptr;
    return p;
}

// gl_ refers to the renderer's own function table, so the renderer and the texture cache must
// outlive this object.
GlEffectPass::GlEffectPass(GlRenderer& renderer, TextureCache& textures)
    : renderer_(renderer), textures_(textures), gl_(renderer.gl()), mesh_(textures) {}

// Ids still at 0 were never created and are skipped, which is why a half-built pass can be
// destroyed too. The GL context must still be current here.
GlEffectPass::~GlEffectPass() {
    for (const auto* list : {&programs_, &coverPrograms_})
        for (GLuint p : *list)
            if (p) gl_.DeleteProgram(p);
    if (bloomTex_) gl_.DeleteTextures(1, &bloomTex_);
    if (bloomFbo_) gl_.DeleteFramebuffers(1, &bloomFbo_);
    if (white_) gl_.DeleteTextures(1, &white_);
    if (warpTex_) gl_.DeleteTextures(1, &warpTex_);
    if (cover_.texture) gl_.DeleteTextures(1, &cover_.texture);
    if (cover_.fbo) gl_.DeleteFramebuffers(1, &cover_.fbo);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

bool GlEffectPass::build(std::string& why) {
    // The fullest ones tell whether the shaders build at all.
    if (!programFor(EffectShader::kVariants - 1, why) || !coverProgramFor(EffectShader::kVariants - 1, why))
        return false;
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    // The vertex array records the index buffer binding and the attribute layout made while it is
    // bound. Later draws therefore bind only vao_, and it is unbound before anything else touches
    // buffers.
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof kQuad), kQuad, GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(sizeof kQuadIndices), kQuadIndices, GL_STATIC_DRAW);
    for (GLuint i = 0; i < 2; ++i) {
        gl_.EnableVertexAttribArray(i);
        // A vertex is four floats, 16 bytes: attribute 0 (position) starts at byte 0 and attribute
        // 1 (picIn) at byte 8.
        gl_.VertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(i * 2 * sizeof(float)));
    }
    gl_.BindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The map has one texel per grid node, not per cell: a grid 4 cells wide would have 5 nodes
    // across. uploadMap() writes into this storage with the same sizes, so the two must change
    // together.
    const int mapW = EffectMesh::kColumns + 1, mapH = EffectMesh::kRows + 1;
    gl_.GenTextures(1, &warpTex_);
    gl_.BindTexture(GL_TEXTURE_2D, warpTex_);
    gl_.sampleClamped(GL_LINEAR);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, mapW, mapH, 0, GL_RGBA, GL_FLOAT, nullptr);
    // GL keeps an error flag until it is read, so one check here covers all the setup calls above.
    if (GLenum e = gl_.GetError(); e != GL_NO_ERROR) {
        why = "the OpenGL driver reported error " + std::to_string(e) + " while setting up the screen effects";
        return false;
    }
    return true;
}

// Variants with the same fragmentKey share one program. The slot is held by reference, so a new
// program is stored at once; a failed build leaves it 0 and is tried again at the next call.
GLuint GlEffectPass::programFor(int variant, std::string& why) {
    GLuint& p = programs_[size_t(EffectShader::fragmentKey(variant))];
    if (!p) p = build(false, variant, why);
    return p;
}

// Bits outside kCovered are masked off, so variants that differ only in those bits share a cover
// program.
GLuint GlEffectPass::coverProgramFor(int variant, std::string& why) {
    GLuint& p = coverPrograms_[size_t(variant & EffectShader::kCovered)];
    if (!p) p = build(true, variant, why);
    return p;
}

GLuint GlEffectPass::build(bool cover, int variant, std::string& why) {
    using namespace EffectShader;
    const std::string source = cover ? coverFragment(Glsl::Core330, variant) : fragment(Glsl::Core330, variant);
    const char* attributes[] = {"position", "picIn"};
    GLuint p = gl_.program(kVertex, source.c_str(), attributes, 2, why);
    if (!p) return 0;
    gl_.UseProgram(p);
    // A sampler's position in this list is its texture unit: scene 0, bloomTex 1, overlayTex 2,
    // transitionTex 3, warpTex 4, coverTex 5. Reordering it means changing the ActiveTexture calls
    // as well. A sampler the variant does not use has location -1 and is passed over.
    const char* samplers[] = {"scene", "bloomTex", "overlayTex", "transitionTex", "warpTex", "coverTex"};
    for (int i = 0; i < 6; ++i)
        if (GLint at = gl_.GetUniformLocation(p, samplers[i]); at >= 0) gl_.Uniform1i(at, i);
    gl_.Uniform4f(gl_.GetUniformLocation(p, "warpGrid"), float(EffectMesh::kColumns), float(EffectMesh::kRows),
                  float(EffectMesh::kColumns + 1), float(EffectMesh::kRows + 1));
    return p;
}

// Leaves the framebuffer, viewport and program bound, so the caller sets its own before drawing
// anything else.
void GlEffectPass::drawQuad(GLuint program, GLuint framebuffer, int width, int height) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.Viewport(0, 0, width, height);
    gl_.UseProgram(program);
    gl_.BindVertexArray(vao_);
    gl_.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl_.BindVertexArray(0);
}

void GlEffectPass::warmNeighbours(int variant) {
    // The driver finishes a program on its first draw (Mesa's software
    // rasteriser compiles it to machine code then, tens of milliseconds).
    // The one-shot effects (hurt overlay, transition) come and go over
    // whatever else is on: their variants of the current one are drawn in
    // advance, one a frame, into a corner pixel before the real pass covers
    // it, so none costs a frame when its effect starts. Only those: every
    // program kept costs memory.
    const int base = variant & ~(EffectShader::kOverlay | EffectShader::kTransition);
    // Returns after the first variant not yet warmed, so a new base takes three frames: overlay,
    // transition, then both. A variant is marked before it is built, so a failed one is not tried
    // again here on every frame.
    for (int extra : {EffectShader::kOverlay, EffectShader::kTransition, EffectShader::kOverlay | EffectShader::kTransition}) {
        const int v = base | extra;
        if (warmed_[size_t(v)]) continue;
        warmed_[size_t(v)] = true;
        std::string why;
        GLuint p = programFor(v, why), c = coverProgramFor(v, why);
        if (!p || !c) return;
        // Into the cover picture's corner, which is drawn again before
        // it is read.
        drawQuad(c, cover_.fbo, 1, 1);
        drawQuad(p, cover_.fbo, 1, 1);
        return;
    }
}

// --- one frame -----------------------------------------------------------------------------

GLuint GlEffectPass::blurredCopy() {
    // A 1920x1080 scene gives a 240x135 copy. The lower bound of 1 keeps a scene under 8 pixels
    // from asking for an empty texture. Storage is made again only when this size changes.
    const int w = std::max(1, renderer_.sceneWidth() / 8), h = std::max(1, renderer_.sceneHeight() / 8);
    if (w != bloomW_ || h != bloomH_) {
        if (!bloomTex_) gl_.GenTextures(1, &bloomTex_);
        if (!bloomFbo_) gl_.GenFramebuffers(1, &bloomFbo_);
        gl_.BindTexture(GL_TEXTURE_2D, bloomTex_);
        gl_.sampleClamped(GL_LINEAR);
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, bloomFbo_);
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bloomTex_, 0);
        bloomW_ = w;
        bloomH_ = h;
    }
    // Down to an eighth in one copy; the cover pass blurs it further as it
    // reads it (each copy is a pass of its own, which a software
    // rasteriser's threads start and finish together).
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, renderer_.sceneFramebuffer());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, bloomFbo_);
    gl_.BlitFramebuffer(0, 0, renderer_.sceneWidth(), renderer_.sceneHeight(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Binding GL_FRAMEBUFFER resets both the read and the draw target set for the blit.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return bloomTex_;
}

void GlEffectPass::uploadMap(const EffectMesh::View& view, const PostProcessProfile* p, float weight) {
    // The mesh is rebuilt before the map is taken from it, and present() asks mesh_.chromatic()
    // only after this call, so the order matters.
    mesh_.build(view, renderer_.sceneWidth(), renderer_.sceneHeight(), p, weight, true,
                [](const std::string& effect, const std::string& text) {
                    QuillFrameWork::Debuger::Log("screen effects: " + effect + ": " + text);
                });
    const int mapW = EffectMesh::kColumns + 1, mapH = EffectMesh::kRows + 1;
    mesh_.warpMap(true, p, weight, float(view.w) / float(std::max(1, view.h)), warp_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.ActiveTexture(GL_TEXTURE4);
    gl_.BindTexture(GL_TEXTURE_2D, warpTex_);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mapW, mapH, GL_RGBA, GL_FLOAT, warp_.data());
}

// Binds the named picture to the unit, or the white texel with the full 0 to 1 region when there
// is no name or no texture, so the sampler has something valid to read. `found` tells the caller
// which it was.
void GlEffectPass::bindPicture(GLuint program, int unit, const std::string& name, const char* regionName, bool& found) {
    const CachedTexture* t = name.empty() ? nullptr : textures_.imageIfPresent("PostResource/" + name);
    const GlRenderer::Region r = t ? renderer_.regionOf(t->texture) : GlRenderer::Region{};
    found = r.texture != 0;
    gl_.ActiveTexture(GLenum(GL_TEXTURE0 + unit));
    gl_.BindTexture(GL_TEXTURE_2D, found ? r.texture : white_);
    GLint at = gl_.GetUniformLocation(program, regionName);
    if (found) {
        // Half a texel in, so the atlas neighbours stay out.
        const TextureHandle& h = t->texture;
        // With u0 0.25, u1 0.5 and a picture 64 wide, du is 0.5 * 0.25 / 64, about 0.00195, so
        // sampling runs from about 0.252 to 0.498.
        float du = 0.5f * (r.u1 - r.u0) / float(std::max(1, h.width));
        float dv = 0.5f * (r.v1 - r.v0) / float(std::max(1, h.height));
        gl_.Uniform4f(at, r.u0 + du, r.v0 + dv, r.u1 - du, r.v1 - dv);
    } else {
        gl_.Uniform4f(at, 0.f, 0.f, 1.f, 1.f);
    }
}

void GlEffectPass::present(const EffectMesh::View& view, int outputW, int outputH, const PostProcessProfile* profile,
                           float weight) {
    weight = std::clamp(weight, 0.f, 1.f);
    // A weight of 0 counts as no profile, so the tests below need only look at p.
    const PostProcessProfile* p = profile && weight > 0.f ? profile : nullptr;
    // Strengths are scaled by the weight before the 0.001 cut-off: an intensity of 0.5 at weight
    // 0.5 counts as 0.25. An effect too faint to see thus drops out of the variant and costs no
    // shader work.
    float bloomIntensity = p && p->bloom.active ? p->bloom.intensity * weight : 0.f;
    GLuint bloom = bloomIntensity > 0.001f ? blurredCopy() : 0;
    uploadMap(view, p, weight);
    bool overlayOn = p && p->overlay.active && p->overlay.intensity * weight > 0.001f;
    bool transitionOn = p && p->transition.active && ScreenEffectStack::transitionOpacity(p->transition) * weight > 0.001f;
    bool grainOn = p && p->filmGrain.active && p->filmGrain.intensity * weight > 0.001f;
    using namespace EffectShader;
    int variant = (mesh_.chromatic() ? kChromatic : 0) | (bloom ? kBloom : 0) | (grainOn ? kGrain : 0) |
                  (overlayOn ? kOverlay : 0) | (transitionOn ? kTransition : 0);
    std::string why;
    GLuint program = programFor(variant, why);
    if (!program) {
        // Cannot happen once the fullest variant built; drawn without effects rather than not at all.
        QuillFrameWork::Debuger::LogError("screen effects: " + why);
        variant = kVariants - 1;
        program = programFor(variant, why);
    }
    ensureTarget(cover_, std::max(1, view.w / kCoverStep), std::max(1, view.h / kCoverStep));
    warmed_[size_t(variant)] = true;
    warmNeighbours(variant);

    // A scissor left on would clip the cover picture and the letterbox clear, and blending would
    // mix in old pixels. Neither is turned on again here, so later drawing that needs them must
    // enable them.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    if (variant & kCovered) drawCover(variant, p, weight, bloom, bloomIntensity);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, renderer_.sceneTexture());
    gl_.ActiveTexture(GL_TEXTURE5);
    gl_.BindTexture(GL_TEXTURE_2D, cover_.texture);
    gl_.UseProgram(program);
    setUniforms(program, p, weight, view);
    // Straight into the window: on Mesa's software rasteriser this costs
    // less than drawing into a picture and copying that over, which is one
    // more pass for its threads to start and finish together.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only letterbox bars need clearing: the pass covers the view.
    if (view.x > 0 || view.y > 0 || view.w < outputW || view.h < outputH) {
        gl_.Viewport(0, 0, outputW, outputH);
        gl_.ClearColor(0.f, 0.f, 0.f, 1.f);
        gl_.Clear(GL_COLOR_BUFFER_BIT);
    }
    // GL counts window rows from the bottom while view.y counts from the top. With outputH 1000,
    // view.y 50 and view.h 800, the viewport starts at row 150.
    gl_.Viewport(view.x, outputH - view.y - view.h, view.w, view.h);
    gl_.BindVertexArray(vao_);
    gl_.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    gl_.BindVertexArray(0);
    // Texture calls act on the active unit, so unit 0 is left selected for whoever draws next.
    gl_.ActiveTexture(GL_TEXTURE0);
}

void GlEffectPass::drawCover(int variant, const PostProcessProfile* p, float weight, GLuint bloom, float bloomIntensity) {
    std::string why;
    GLuint program = coverProgramFor(variant, why);
    if (!program) {
        QuillFrameWork::Debuger::LogError("screen effects: " + why);
        return;
    }
    gl_.UseProgram(program);
    // Not read while drawn into.
    gl_.ActiveTexture(GL_TEXTURE5);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, bloom ? bloom : white_);
    bool overlayFound = false, transitionFound = false;
    const bool overlayOn = (variant & EffectShader::kOverlay) != 0, transitionOn = (variant & EffectShader::kTransition) != 0;
    bindPicture(program, 2, overlayOn ? p->overlay.texture : "", "overlayRegion", overlayFound);
    bindPicture(program, 3, transitionOn ? p->transition.gradientTexture : "", "transitionRegion", transitionFound);
    setSharedUniforms(program, p, weight);
    // Only the bloom fields are read from this grading, so the width is passed as 1; setUniforms()
    // passes the real view width for the grain.
    const EffectGrading g = EffectGrading::of(p, weight, 1);
    auto at = [&](const char* name) { return gl_.GetUniformLocation(program, name); };
    gl_.Uniform2f(at("bloom"), bloom ? bloomIntensity : 0.f, g.bloomCut);
    gl_.Uniform3f(at("bloomColor"), g.bloomColor.r, g.bloomColor.g, g.bloomColor.b);
    // The size of one texel of the bloom copy, for instance 1/240 by 1/135, as the step between
    // blur samples.
    gl_.Uniform2f(at("bloomTap"), 1.f / float(std::max(1, bloomW_)), 1.f / float(std::max(1, bloomH_)));
    gl_.Uniform1f(at("overlay"), overlayFound ? std::clamp(p->overlay.intensity, 0.f, 1.f) * weight : 0.f);
    float dip = transitionOn ? ScreenEffectStack::transitionOpacity(p->transition) * weight : 0.f;
    // Unlike the overlay, a transition without its gradient picture keeps its opacity; the second
    // value tells the shader whether there is a gradient to read.
    gl_.Uniform2f(at("transition"), dip, transitionFound ? 1.f : 0.f);
    // Drawn so that the full-size pass reads it the way up it reads pictures.
    gl_.Uniform1f(at("upsideDown"), 1.f);
    drawQuad(program, cover_.fbo, cover_.width, cover_.height);
}

// Does nothing while the size stays the same. Otherwise the texture gets new storage whose
// contents are undefined until something is drawn into it.
void GlEffectPass::ensureTarget(Target& target, int width, int height) {
    if (target.fbo && width == target.width && height == target.height) return;
    if (!target.texture) gl_.GenTextures(1, &target.texture);
    if (!target.fbo) gl_.GenFramebuffers(1, &target.fbo);
    gl_.BindTexture(GL_TEXTURE_2D, target.texture);
    gl_.sampleClamped(GL_LINEAR);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    target.width = width;
    target.height = height;
}

// The program must already be in use, since uniform calls act on the current one. Names a variant
// does not have give location -1, which GL ignores, so both kinds of program can share this.
void GlEffectPass::setSharedUniforms(GLuint program, const PostProcessProfile* p, float weight) {
    auto at = [&](const char* name) { return gl_.GetUniformLocation(program, name); };
    const bool vignette = p && p->vignette.active && p->vignette.intensity * weight > 0.001f;
    const Color c = vignette ? p->vignette.color : Color::white();
    gl_.Uniform3f(at("vignetteColour"), c.r, c.g, c.b);
    gl_.Uniform1f(at("chromatic"), mesh_.chromaticAmount());
}

void GlEffectPass::setUniforms(GLuint program, const PostProcessProfile* p, float weight, const EffectMesh::View& view) {
    auto at = [&](const char* name) { return gl_.GetUniformLocation(program, name); };
    const EffectGrading g = EffectGrading::of(p, weight, view.w);
    setSharedUniforms(program, p, weight);
    const std::array<float, 9> grading = g.matrix();
    // GL_FALSE makes GL read the nine floats column by column, so matrix() has to supply them in
    // that order.
    gl_.UniformMatrix3fv(at("grading"), 1, GL_FALSE, grading.data());
    gl_.Uniform1f(at("gradingOffset"), g.offset());
    gl_.Uniform3f(at("grain"), g.grainIntensity, g.grainPixel, g.grainPattern);
}

} // namespace QuillHost
