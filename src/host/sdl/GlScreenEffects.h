#pragma once
// The screen-effect stack as our own shader, for SDL's OpenGL renderer: the
// scene picture (one off-screen target) goes to the screen in one pass that
// does every effect of the profile for real - lens distortion, refraction,
// chromatic aberration, white balance, colour filter, exposure, the full
// channel mixer, saturation, contrast, bloom (from a small blurred copy),
// vignette, film grain, overlay and transition. One pass instead of a stack of full-screen blends is what
// keeps a software rasteriser (Mesa's, on a machine without a GPU) inside a
// frame; bloom, overlay and transition are put together first in a small
// cover picture that the pass reads once (see EffectShader).
//
// It draws with raw GL between SDL's own batches (SDL_RenderFlush before,
// every GL state it touches saved and restored after). create() gives null
// when the renderer is not OpenGL or the shader does not build; the backend
// then keeps ScreenEffectStack and says so in the log.
#include "host/sdl/EffectShader.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace QuillHost {

struct PostProcessProfile;
class TextureCache;
class ScreenEffectStack;

class GlScreenEffects {
public:
    // `stack` lends its distortion mesh (the same grid, drawn by the shader).
    static std::unique_ptr<GlScreenEffects> create(SDL_Renderer* renderer, TextureCache& textures,
                                                   ScreenEffectStack& stack, std::string& why);
    ~GlScreenEffects();
    GlScreenEffects(const GlScreenEffects&) = delete;
    GlScreenEffects& operator=(const GlScreenEffects&) = delete;

    // Puts the scene picture (a render target of SDL's) on the screen inside
    // `view`, through the effects; false if it could not (then nothing was
    // drawn and the caller falls back).
    bool present(SDL_Texture* scene, const SDL_Rect& view, int outputHeight, const PostProcessProfile* profile,
                 float weight);

private:
    struct Gl;
    GlScreenEffects(SDL_Renderer* renderer, TextureCache& textures, ScreenEffectStack& stack);
    bool build(std::string& why);
    // The full-size and the cover program of a variant, made on first use.
    unsigned programFor(bool cover, int variant, std::string& why);
    void setSharedUniforms(unsigned program, const PostProcessProfile* p, float weight);
    void setUniforms(unsigned program, const PostProcessProfile* p, float weight, const SDL_Rect& view);
    void setCoverUniforms(unsigned program, const PostProcessProfile* p, float weight, float bloomIntensity, bool overlay,
                          bool transitionTextured);
    // The distortion grid and the vignette as one small picture (unit 4).
    void uploadMap(const SDL_Rect& view, const PostProcessProfile* p, float weight);
    // One rectangle over the current target; `flip`: pic's top row at the
    // bottom of the target (an SDL render target's rows).
    void drawQuad(bool flip);
    SDL_Texture* coverTarget(int width, int height);
    SDL_Texture* blurredCopy(SDL_Texture* scene, int sceneW, int sceneH);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    ScreenEffectStack& stack_;
    std::unique_ptr<Gl> gl_;
    SDL_Texture* bloomA_ = nullptr;
    SDL_Texture* bloomB_ = nullptr;
    SDL_Texture* cover_ = nullptr;
    int bloomW_ = 0, bloomH_ = 0;
    std::array<unsigned, EffectShader::kVariants> programs_{};
    std::array<unsigned, EffectShader::kVariants> coverPrograms_{};
    std::vector<float> warp_;
};

} // namespace QuillHost
