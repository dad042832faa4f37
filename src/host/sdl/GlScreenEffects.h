#pragma once
// The screen-effect stack as our own shader, for SDL's OpenGL renderer: the
// scene picture (one off-screen target) goes to the screen in one pass that
// does every effect of the profile for real - lens distortion, refraction,
// chromatic aberration, white balance, colour filter, exposure, the full
// channel mixer, saturation, contrast, bloom (from a small blurred copy),
// vignette, film grain, overlay and transition. One pass instead of a stack of full-screen blends is what
// keeps a software rasteriser (Mesa's, on a machine without a GPU) inside a
// frame.
//
// It draws with raw GL between SDL's own batches (SDL_RenderFlush before,
// every GL state it touches saved and restored after). create() gives null
// when the renderer is not OpenGL or the shader does not build; the backend
// then keeps ScreenEffectStack and says so in the log.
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
    void setUniforms(const PostProcessProfile* p, float weight, const SDL_Rect& view, float bloomIntensity, bool overlay,
                     bool transitionTextured);
    // One rectangle over the view, reading the distortion grid and the
    // vignette from two small pictures.
    void drawPass(const SDL_Rect& view, const PostProcessProfile* p, float weight);
    SDL_Texture* blurredCopy(SDL_Texture* scene, int sceneW, int sceneH);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    ScreenEffectStack& stack_;
    std::unique_ptr<Gl> gl_;
    SDL_Texture* bloomA_ = nullptr;
    SDL_Texture* bloomB_ = nullptr;
    int bloomW_ = 0, bloomH_ = 0;
    std::vector<float> warp_;
    std::vector<unsigned char> vignette_;
};

} // namespace QuillHost
