#pragma once
// The desktop backend: an SDL2 window, SDL_ttf text, SDL_image pictures,
// generated paper sprites, SDL_mixer sound, keyboard, mouse and
// SDL_GameController input, and the screen-effect stack. It draws through
// OpenGL 3.3 core (GlRenderer, GlEffectPass) where the system has it, else
// through SDL_Renderer (SdlDrawDevice, ScreenEffectStack), and says which in
// the log.
//
// The game sees a canvas of logicalSize units (1280 x 720), letterboxed
// into the window and drawn at the window's physical pixel size, so text
// and sprites are crisp on high-DPI screens. Host::screenSize() is the
// canvas; AppServices gets the window's real size and the display modes.
#include "host/Backend.h"
#include "host/Vector.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace QuillHost {

class TextureCache;
class DrawDevice;
class GlRenderer;
class GlEffectPass;
class FontChain;
class SdlText;
class SceneRenderer;
class ScreenEffectStack;
class GlScreenEffects;
class SdlAudio;
class SdlGamepads;

struct SdlBackendOptions {
    std::string title = "Quill";
    int windowWidth = 1280; // points; shrunk to fit the display
    int windowHeight = 720;
    bool fullScreen = false;
    bool hidden = false;
    Vector2 logicalSize{1280.f, 720.f};
    // Open game pads at all (after the first frame).
    bool gamepads = true;
    // A software renderer, e.g. for screenshots that must not depend on a GPU.
    bool software = false;
    // Draw through OpenGL 3.3 core when the system offers it (false:
    // SDL_Renderer, to compare or to step around a driver's fault).
    bool openGl = true;
    // Milliseconds a frame may spend making sprites, or, with sprite threads,
    // putting finished ones on the GPU (see TextureCache).
    double spriteBudgetMs = 10.0;
    // Threads that make sprites off the game thread (0: in the frame, within
    // the budget). Pictures are the same either way; only when they appear
    // differs, and a screenshot waits for them.
    int spriteThreads = 2;
};

class SdlBackend : public Backend {
public:
    static constexpr int kMinWindowWidth = 960;
    static constexpr int kMinWindowHeight = 540;
    // Null, with a reason in `error`, when there is no display or SDL
    // cannot make a window.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;

    void pollEvents(Host& host, Input& input) override;
    void draw(const Host& host) override;
    void present() override;
    void audio(const AudioRequest& request) override;
    Vector2 screenSize() const override { return logical_; }
    float audioLength(const std::string& file) const override;
    bool drawsPictures() const override { return true; }
    void prepareSprites(const std::vector<SpriteOrder>& sprites) override;
    // Sprites of the last prepareSprites not made yet.
    int spritesBeingPrepared() const;

    // Saves the next presented frame as a PNG; false if it could not be
    // written (logged).
    void requestScreenshot(std::string path);
    bool lastScreenshotFailed() const { return screenshotFailed_; }
    // Called at the end of every pollEvents with the input (test scripts
    // push their pointer moves here).
    std::function<void(Input&)> onPoll;

    long long framesPresented() const { return frame_; }
    int lastQuadCount() const;
    // Draw calls of the last frame's scene (OpenGL only; 0 on SDL_Renderer).
    int lastDrawCalls() const;
    // OpenGL: the last frame kept the scene picture before it (nothing in it changed).
    bool lastSceneReused() const;
    // Share of the last frame's scene that came from a kept picture (GL).
    float lastKeptShare() const;
    // Pixels the last frame's scene shaded on the GL renderer (0 elsewhere).
    double lastShadedPixels() const;
    // Atlas pages and own textures on the GPU (OpenGL only).
    int texturePages() const;
    // Sprites the last frame drew with a stand-in, still to be made.
    int pendingSprites() const;
    const std::string& rendererName() const { return rendererName_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The text layout the frames are drawn with (measuring in checks).
    SdlText& text() const { return *text_; }
    // Window points to canvas units (lower-left origin).
    Vector2 windowToCanvas(float x, float y) const;

private:
    SdlBackend() = default;
    bool init(const SdlBackendOptions& options, std::string& error);
    void updateViewport();
    bool openRenderer(const SdlBackendOptions& options, std::string& error);
    void drawFrame(const Host& host);
    void drawFrameGl(const Host& host);
    void applyAppRequests(Input& input);
    void publishScreen();
    bool saveScreenshot(const std::string& path);
    void letCompilerCodeGo(const char* when);
    void logPageUse(const char* when);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr; // null on the OpenGL path
    std::unique_ptr<GlRenderer> gl_;
    std::unique_ptr<DrawDevice> sdlDevice_;
    std::string rendererName_;
    std::unique_ptr<FontChain> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SdlText> text_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<ScreenEffectStack> effects_;
    std::unique_ptr<GlScreenEffects> glEffects_; // null: effects_ draws them
    std::unique_ptr<GlEffectPass> glPass_;       // the OpenGL path's effects
    mutable std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlGamepads> gamepads_;
    bool wantGamepads_ = true;

    Vector2 logical_{1280.f, 720.f};
    int outputW_ = 0, outputH_ = 0;
    int windowW_ = 0, windowH_ = 0;
    struct View {
        int x = 0, y = 0, w = 1, h = 1;
    } view_;
    long long frame_ = 0;
    // The prepared pictures after whose first frames the compiler's code
    // was last let go.
    long long codeLetGoAfter_ = -1;
    // The compiler's code held at the last check, and the check running.
    long long compilerHeld_ = 0;
    std::future<std::pair<long long, bool>> compilerCheck_;
    std::vector<std::string> screenshots_;
    bool screenshotFailed_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

} // namespace QuillHost
