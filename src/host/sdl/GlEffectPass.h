#pragma once
// The screen effects as our own shaders on OpenGL 3.3 core: the scene
// picture goes to the screen in one pass that does every effect of the
// profile for real - lens distortion, refraction, chromatic aberration
// (EffectMesh's grid), white balance, colour filter, exposure, the full
// channel mixer, saturation, contrast, bloom (from a small blurred copy),
// vignette, film grain, overlay and transition. One pass over one rectangle,
// instead of a stack of full-screen blends or a fine mesh, is what keeps a
// software rasteriser (Mesa's, on a machine without a GPU) inside a frame;
// what is smooth across the screen (bloom, overlay, transition) is put
// together first in a small cover picture, so the full-size pass reads
// few textures per pixel (see EffectShader).
#include "host/sdl/EffectMesh.h"
#include "host/sdl/EffectShader.h"
#include "host/sdl/GlApi.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace QuillHost {

struct PostProcessProfile;
class GlRenderer;
class TextureCache;

class GlEffectPass {
public:
    // Null, with the reason, when the shaders do not build.
    static std::unique_ptr<GlEffectPass> create(GlRenderer& renderer, TextureCache& textures, std::string& why);
    ~GlEffectPass();
    GlEffectPass(const GlEffectPass&) = delete;
    GlEffectPass& operator=(const GlEffectPass&) = delete;

    // Clears the window (outputW x outputH pixels) to black and puts the
    // renderer's scene picture inside `view` (top-left origin) through the
    // profile's effects.
    void present(const EffectMesh::View& view, int outputW, int outputH, const PostProcessProfile* profile,
                 float weight);

private:
    GlEffectPass(GlRenderer& renderer, TextureCache& textures);
    bool build(std::string& why);
    GLuint blurredCopy();
    // A picture the passes draw into.
    struct Target {
        GLuint fbo = 0, texture = 0;
        int width = 0, height = 0;
    };
    void ensureTarget(Target& target, int width, int height);
    // The full-size and the cover program of a variant of EffectShader,
    // made on first use.
    GLuint programFor(int variant, std::string& why);
    GLuint coverProgramFor(int variant, std::string& why);
    GLuint build(bool cover, int variant, std::string& why);
    void warmNeighbours(int variant);
    void drawQuad(GLuint program, GLuint framebuffer, int width, int height);
    void setSharedUniforms(GLuint program, const PostProcessProfile* p, float weight);
    void setUniforms(GLuint program, const PostProcessProfile* p, float weight, const EffectMesh::View& view);
    // The cover picture of a frame: bloom, overlay and transition.
    void drawCover(int variant, const PostProcessProfile* p, float weight, GLuint bloom, float bloomIntensity);
    void bindPicture(GLuint program, int unit, const std::string& name, const char* regionName, bool& found);
    // The distortion grid and the vignette as the small picture both
    // passes read (texture unit 4).
    void uploadMap(const EffectMesh::View& view, const PostProcessProfile* p, float weight);

    GlRenderer& renderer_;
    TextureCache& textures_;
    const GlApi& gl_;
    EffectMesh mesh_;
    std::array<GLuint, EffectShader::kVariants> programs_{};
    std::array<GLuint, EffectShader::kVariants> coverPrograms_{};
    std::array<bool, EffectShader::kVariants> warmed_{};
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    GLuint bloomFbo_ = 0, bloomTex_ = 0;
    int bloomW_ = 0, bloomH_ = 0;
    GLuint white_ = 0;
    GLuint warpTex_ = 0;
    // The cover picture (see EffectShader).
    Target cover_;
    std::vector<float> warp_;
};

} // namespace QuillHost
