#pragma once
// The screen-effect stack: the scene is drawn into a picture the size of
// the letterboxed view, which is then put on the screen through the
// effects of the active volume's profile:
//   lens distortion and refraction  - a mesh (SDL_RenderGeometry) whose
//                                     texture coordinates bend;
//   chromatic aberration            - the mesh drawn once per colour channel,
//                                     each a little larger, added together;
//   colour grading                  - white balance, filter, exposure and the
//                                     channel mixer's gains as vertex colours;
//   bloom                           - a blurred small copy added on top;
//   vignette                        - a generated mask multiplied over;
//   film grain, overlay, transition - pictures blended over.
// Without shaders some terms can only be approximated (noted once in the
// log); an effect the renderer cannot do at all is skipped with one line.
#include "host/Color.h"
#include "host/sdl/EffectMesh.h"

#include <array>
#include <set>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace QuillHost {

struct PostProcessProfile;
struct VignetteSettings;
struct TransitionSettings;
class TextureCache;

class ScreenEffectStack {
public:
    ScreenEffectStack(SDL_Renderer* renderer, TextureCache& textures);
    // A renderer that draws on the CPU: the full-screen mesh passes (lens
    // distortion, refraction, chromatic aberration) and bloom cost more than
    // a frame there, so they are skipped (one log line each).
    void setSoftware(bool software) { software_ = software; }
    ~ScreenEffectStack();
    ScreenEffectStack(const ScreenEffectStack&) = delete;
    ScreenEffectStack& operator=(const ScreenEffectStack&) = delete;

    // The picture to draw the scene into this frame; null when the renderer
    // has no render targets (then the scene is drawn straight to the screen
    // and the effects are skipped).
    SDL_Texture* sceneTarget(int width, int height);
    // Puts the scene picture on the current target inside `view`.
    void present(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile* profile, float weight);
    // Effects named in the log as skipped or approximated so far.
    const std::set<std::string>& notes() const { return noted_; }
    // Grid of the distortion mesh (columns, rows).
    static constexpr int kMeshColumns = EffectMesh::kColumns;
    static constexpr int kMeshRows = EffectMesh::kRows;
    // The distortion mesh of the profile over `view` (see EffectMesh); the
    // shader pass on SDL's OpenGL renderer draws the same grid.
    void buildMesh(const SDL_Rect& view, const PostProcessProfile* profile, float weight);
    const EffectMesh& mesh() const { return mesh_; }
    const std::vector<float>& meshX() const { return mesh_.x(); }
    const std::vector<float>& meshY() const { return mesh_.y(); }
    const std::vector<float>& meshU(int channel) const { return mesh_.u(channel); }
    const std::vector<float>& meshV(int channel) const { return mesh_.v(channel); }
    // How much of the picture the vignette leaves at (u, v), y up, 0..1:
    // 1 untouched, 0 the vignette's colour.
    static float vignetteFactor(float u, float v, const VignetteSettings& s, float weight, float aspect);
    // How much of the transition's picture covers the scene now: a dip
    // over its duration.
    static float transitionOpacity(const TransitionSettings& t);

private:
    struct Tint {
        float r = 1.f, g = 1.f, b = 1.f;
    };
    void note(const std::string& effect, const std::string& text);
    void drawMesh(SDL_Texture* texture, Tint channels, int blendMode);
    Tint gradingTint(const PostProcessProfile& p, float weight);
    void drawAfterMesh(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile* p, float weight);
    void drawBloom(SDL_Texture* scene, const SDL_Rect& view, const PostProcessProfile& p, float weight);
    void drawVignette(const SDL_Rect& view, const PostProcessProfile& p, float weight);
    void drawGrain(const SDL_Rect& view, const PostProcessProfile& p, float weight);
    void drawPicture(const std::string& path, const SDL_Rect& view, float alpha);
    bool ensureTarget(SDL_Texture*& t, int w, int h);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    bool targetsSupported_ = true;
    bool subtractSupported_ = false;
    bool software_ = false;
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* bloomA_ = nullptr;
    SDL_Texture* bloomB_ = nullptr;
    SDL_Texture* vignette_ = nullptr;
    std::array<float, 8> vignetteKey_{};
    std::array<SDL_Texture*, 4> grain_{};
    int grainW_ = 0, grainH_ = 0;
    int sceneW_ = 0, sceneH_ = 0;
    EffectMesh mesh_;
    std::set<std::string> noted_;
};

} // namespace QuillHost
