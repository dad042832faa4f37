#include "host/sdl/SdlBackend.h"

#include "host/AppServices.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/PostProcessVolume.h"
#include "host/sdl/FontChain.h"
#include "host/sdl/GlEffectPass.h"
#include "host/sdl/GlRenderer.h"
#include "host/sdl/GlScreenEffects.h"
#include "host/sdl/LibraryPages.h"
#include "host/sdl/SceneRenderer.h"
#include "host/sdl/ScreenEffectStack.h"
#include "host/sdl/SdlAudio.h"
#include "host/sdl/SdlDrawDevice.h"
#include "host/sdl/SdlGamepads.h"
#include "host/sdl/SdlInput.h"
#include "host/sdl/SdlText.h"
#include "host/sdl/TextureCache.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace QuillHost {

using QuillFrameWork::Debuger;

namespace {
Uint8 byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
} // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options, std::string& error) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (!b->init(options, error)) return nullptr;
    return b;
}

bool SdlBackend::init(const SdlBackendOptions& o, std::string& error) {
    // The sprite workers and the rasteriser's threads would each get a heap
    // of their own that keeps what they freed: two heaps, and freed memory
    // given back, hold the peak some 35 MiB lower.
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    logical_ = o.logicalSize;
    wantGamepads_ = o.gamepads;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The game paces itself; do not let the compositor be bypassed or the
    // screen saver be held off by an idle desk.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // With neither X11 nor Wayland named, only the console (KMS) is left to
    // try; asking the others just prints their complaints.
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return !v || !*v;
    };
    const bool noSession = unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER");
    if (noSession) SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = noSession ? std::string("no display: DISPLAY and WAYLAND_DISPLAY are not set")
                          : std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; only
    // take those when they were asked for (tests, benchmarks).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked)) {
        error = "no display: DISPLAY and WAYLAND_DISPLAY are not set, or no X11 or Wayland server answers";
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("the font library could not start: ") + TTF_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    int w = o.windowWidth, h = o.windowHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Too big for the screen: shrink, keeping the canvas shape.
        if (w > usable.w || h > usable.h) {
            float k = std::min(0.92f * float(usable.w) / float(w), 0.92f * float(usable.h) / float(h));
            w = std::max(320, int(float(w) * k));
            h = std::max(180, int(float(h) * k));
        }
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.openGl && !o.software) flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("the window could not be made: ") + SDL_GetError();
        return false;
    }
    // Three quarters of the canvas: below that the cards' small numbers and
    // hints stop being readable. (Hidden test windows may be smaller.)
    if (!o.hidden) SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    if (!openRenderer(o, error)) return false;
    Debuger::Log("window " + std::to_string(w) + "x" + std::to_string(h) + ", renderer " + rendererName_);
    // Mesa's software rasteriser (under either renderer) loads LLVM, whose
    // start-up touched some 20 MiB of its code once.
    letCompilerCodeGo("start-up");
    audio_ = std::make_unique<SdlAudio>();
    gamepads_ = std::make_unique<SdlGamepads>();
    updateViewport();
    publishScreen();
    return true;
}

bool SdlBackend::openRenderer(const SdlBackendOptions& o, std::string& error) {
    fonts_ = std::make_unique<FontChain>();
    std::string why;
    if (o.openGl && !o.software) {
        gl_ = GlRenderer::create(window_, why);
        if (gl_) {
            textures_ = std::make_unique<TextureCache>(*gl_, o.spriteThreads);
            glPass_ = GlEffectPass::create(*gl_, *textures_, why);
            if (!glPass_) {
                textures_.reset();
                gl_.reset();
            }
        }
        if (gl_) {
            rendererName_ = gl_->name();
            Debuger::Log("drawing with " + rendererName_ + ": batched sprites on texture atlases, every screen "
                         "effect one shader pass");
        } else {
            Debuger::Log("drawing with SDL_Renderer: OpenGL 3.3 core is not available (" + why + ")");
        }
    }
    if (!gl_) {
        if (!o.software)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) {
            error = std::string("no renderer: ") + SDL_GetError();
            return false;
        }
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
        sdlDevice_ = std::make_unique<SdlDrawDevice>(renderer_);
        textures_ = std::make_unique<TextureCache>(*sdlDevice_, o.spriteThreads);
    }
    DrawDevice& device = gl_ ? static_cast<DrawDevice&>(*gl_) : *sdlDevice_;
    textures_->setSpriteBudget(o.spriteBudgetMs);
    text_ = std::make_unique<SdlText>(device, *fonts_);
    scene_ = std::make_unique<SceneRenderer>(device, *textures_, *text_);
    if (gl_) return true;
    effects_ = std::make_unique<ScreenEffectStack>(renderer_, *textures_);
    effects_->setSoftware(rendererName_ == "software");
    why = "QUILL_SCREEN_EFFECTS=sdl";
    // QUILL_SCREEN_EFFECTS=sdl keeps SDL_Renderer's stack (to compare, or to
    // step around a driver's fault).
    const char* choice = SDL_getenv("QUILL_SCREEN_EFFECTS");
    if (!choice || std::string(choice) != "sdl") glEffects_ = GlScreenEffects::create(renderer_, *textures_, *effects_, why);
    if (glEffects_)
        Debuger::Log("screen effects: one shader pass on SDL's OpenGL renderer");
    else
        Debuger::Log("screen effects: drawn with SDL_Renderer (" + why + "); effects it cannot draw are skipped");
    return true;
}

SdlBackend::~SdlBackend() {
    gamepads_.reset();
    audio_.reset();
    glPass_.reset();
    glEffects_.reset();
    effects_.reset();
    scene_.reset();
    text_.reset();
    textures_.reset();
    fonts_.reset();
    sdlDevice_.reset();
    gl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

void SdlBackend::updateViewport() {
    if (gl_) gl_->drawableSize(outputW_, outputH_);
    else SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_);
    SDL_GetWindowSize(window_, &windowW_, &windowH_);
    outputW_ = std::max(1, outputW_);
    outputH_ = std::max(1, outputH_);
    float k = std::min(float(outputW_) / logical_.x, float(outputH_) / logical_.y);
    view_.w = std::max(1, int(std::lround(logical_.x * k)));
    view_.h = std::max(1, int(std::lround(logical_.y * k)));
    view_.x = (outputW_ - view_.w) / 2;
    view_.y = (outputH_ - view_.h) / 2;
}

Vector2 SdlBackend::windowToCanvas(float x, float y) const {
    float px = windowW_ > 0 ? x * float(outputW_) / float(windowW_) : x;
    float py = windowH_ > 0 ? y * float(outputH_) / float(windowH_) : y;
    float k = float(view_.w) / logical_.x;
    return {(px - float(view_.x)) / k, logical_.y - (py - float(view_.y)) / k};
}

void SdlBackend::publishScreen() {
    AppServices& app = AppServices::instance();
    app.setScreenSize(outputW_, outputH_);
    app.setFullScreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
    std::vector<Resolution> list;
    int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
        Resolution r{m.w, m.h, m.refresh_rate};
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
    });
    app.setResolutions(std::move(list));
}

void SdlBackend::applyAppRequests(Input& input) {
    AppServices& app = AppServices::instance();
    if (app.hasResolutionRequest()) {
        Resolution r = app.requestedResolution();
        bool full = app.requestedFullScreen();
        app.clearResolutionRequest();
        if (full) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(window_, 0);
            if (r.width > 0 && r.height > 0) SDL_SetWindowSize(window_, r.width, r.height);
        }
        updateViewport();
        publishScreen();
    }
    if (input.cursorLocked() != cursorLocked_) {
        cursorLocked_ = input.cursorLocked();
        SDL_SetWindowGrab(window_, cursorLocked_ ? SDL_TRUE : SDL_FALSE);
    }
    if (input.cursorVisible() != cursorVisible_) {
        cursorVisible_ = input.cursorVisible();
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

void SdlBackend::pollEvents(Host& host, Input& input) {
    applyAppRequests(input);
    // The host tells AppServices the canvas size; the screen the game's
    // settings compare display modes with is the window's, in pixels.
    AppServices::instance().setScreenSize(outputW_, outputH_);
    auto toCanvas = [this](float x, float y) { return windowToCanvas(x, y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            host.requestQuit();
            continue;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                host.setFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateViewport();
                publishScreen();
            }
            continue;
        case SDL_KEYDOWN: {
            // Full screen on F11 or Alt+Enter, whatever the game is doing.
            SDL_Keycode k = e.key.keysym.sym;
            if (!e.key.repeat && (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
                SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                updateViewport();
                publishScreen();
                continue;
            }
            break;
        }
        default: break;
        }
        if (gamepads_->handle(e, input)) continue;
        SdlInput::handle(e, input, toCanvas);
    }
    // Devices that can be slow to open wait until the first frames are on
    // the screen.
    if (frame_ == 2) audio_->open();
    audio_->update();
    if (wantGamepads_ && frame_ >= 3 && !gamepads_->started()) gamepads_->start();
    if (onPoll) onPoll(input);
}

void SdlBackend::draw(const Host& host) {
    updateViewport();
    textures_->collectSprites();
    if (!screenshots_.empty()) {
        // A screenshot shows every sprite finished: draw once to ask for
        // them all, wait for the workers, then draw the frame for real.
        drawFrame(host);
        textures_->finishSprites();
    }
    drawFrame(host);
}

void SdlBackend::drawFrameGl(const Host& host) {
    const PostProcessVolume* volume = PostProcessVolume::find(host);
    gl_->beginScene(view_.w, view_.h, scene_->background(host));
    scene_->draw(host, logical_, {float(view_.w), float(view_.h)});
    gl_->endScene();
    glPass_->present({view_.x, view_.y, view_.w, view_.h}, outputW_, outputH_, volume ? &volume->profile : nullptr,
                     volume ? volume->weight : 0.f);
}

void SdlBackend::drawFrame(const Host& host) {
    if (gl_) {
        drawFrameGl(host);
        return;
    }
    const PostProcessVolume* volume = PostProcessVolume::find(host);
    Color bg = scene_->background(host);
    SDL_Texture* target = effects_->sceneTarget(view_.w, view_.h);
    SDL_Rect view{view_.x, view_.y, view_.w, view_.h};
    if (target) {
        SDL_SetRenderTarget(renderer_, target);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        scene_->draw(host, logical_, {float(view_.w), float(view_.h)});
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const PostProcessProfile* profile = volume ? &volume->profile : nullptr;
        float weight = volume ? volume->weight : 0.f;
        if (!glEffects_ || !glEffects_->present(target, view, outputH_, profile, weight))
            effects_->present(target, view, profile, weight);
    } else {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderSetViewport(renderer_, &view);
        SDL_SetRenderDrawColor(renderer_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        SDL_RenderFillRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        scene_->draw(host, logical_, {float(view_.w), float(view_.h)});
        SDL_RenderSetViewport(renderer_, nullptr);
    }
}

int SdlBackend::lastQuadCount() const { return scene_ ? scene_->lastQuadCount() : 0; }

int SdlBackend::lastDrawCalls() const { return gl_ ? gl_->lastDrawCalls() : 0; }

bool SdlBackend::lastSceneReused() const { return gl_ && gl_->lastSceneReused(); }

float SdlBackend::lastKeptShare() const { return gl_ ? gl_->lastKeptShare() : 0.f; }

double SdlBackend::lastShadedPixels() const { return gl_ ? gl_->lastShadedPixels() : 0.0; }

int SdlBackend::texturePages() const { return gl_ ? gl_->pageCount() : 0; }

void SdlBackend::prepareSprites(const std::vector<SpriteOrder>& sprites) {
    if (!textures_) return;
    updateViewport();
    textures_->prepare(sprites, float(view_.w) / std::max(logical_.x, 1.f));
}

int SdlBackend::spritesBeingPrepared() const { return textures_ ? textures_->preparing() : 0; }

int SdlBackend::pendingSprites() const { return textures_ ? textures_->pendingSprites() : 0; }

void SdlBackend::requestScreenshot(std::string path) { screenshots_.push_back(std::move(path)); }

bool SdlBackend::saveScreenshot(const std::string& path) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = false;
    if (gl_) {
        std::vector<unsigned char> px;
        ok = gl_->readPixels(outputW_, outputH_, px);
        for (int y = 0; ok && y < s->h; ++y)
            std::copy_n(&px[size_t(y) * size_t(s->w) * 4], size_t(s->w) * 4, static_cast<Uint8*>(s->pixels) + y * s->pitch);
    } else {
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    }
    // The window has no transparency; keep the picture opaque.
    if (ok) {
        auto* p = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) p[y * s->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Debuger::LogError("screenshot " + path + " could not be saved: " + SDL_GetError());
    else Debuger::Log("screenshot saved: " + path);
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// Frames after a scene's pictures are ready in which its drawing states are
// first drawn (and their shaders compiled): the transition, the effects.
constexpr long long kCompilingFrames = 120;
constexpr long long kCompactEvery = 30;
constexpr long long kCompilerCheckEvery = 300;
constexpr long long kCompilerIdleBytes = 1 << 20;
constexpr long long kPageUseLogEvery = 3600;
} // namespace

void SdlBackend::letCompilerCodeGo(const char* when) {
    // LLVM compiles each drawing state's shader the first time it is drawn,
    // running (and so holding) megabytes of its code each time; between
    // compiles that code lies idle. Given back, it stays in the file cache.
    if (LibraryPages::releaseCode("libLLVM") > 0)
        Debuger::Log(std::string("the GL driver's compiler code is let go (") + when + ")");
}

void SdlBackend::logPageUse(const char* when) {
    const GlRenderer::PageUse u = gl_->pageUse();
    char text[200];
    std::snprintf(text, sizeof text,
                  "texture pages (%s): %d atlas pages of %.1f MiB holding %.1f MiB of pictures, %d pictures on pages "
                  "of their own (%.1f MiB)",
                  when, u.atlasPages, u.atlasMiB, u.picturesMiB, u.ownPages, u.ownMiB);
    Debuger::Log(text);
}

void SdlBackend::present() {
    for (const std::string& path : screenshots_)
        if (!saveScreenshot(path)) screenshotFailed_ = true;
    screenshots_.clear();
    if (gl_) gl_->swap();
    else SDL_RenderPresent(renderer_);
    ++frame_;
    textures_->endFrame(frame_);
    text_->endFrame(frame_);
    // Pictures that stay (the desk, the cards' frames, the texts) are spread
    // over pages that once held many more: now and then the thinnest page's
    // pictures move onto the others and it is given back.
    if (gl_ && frame_ % kCompactEvery == 0 && gl_->compactPages()) logPageUse("a texture page given back");
    if (gl_ && frame_ % kPageUseLogEvery == 0) logPageUse("every minute");
    const long long ready = textures_->preparedReadyFrame();
    if (ready >= 0 && ready != codeLetGoAfter_ && frame_ >= ready + kCompilingFrames) {
        codeLetGoAfter_ = ready;
        letCompilerCodeGo("a scene's first frames drawn");
    }
    // A new drawing state later on (a screen effect's first showing) runs
    // the compiler again: what it ran is let go once it held a megabyte or
    // more and nothing more came back for a while.
    // Looking (a read of the page table) and letting go take a few ms each:
    // done on a thread of their own.
    if (frame_ % kCompilerCheckEvery == 0) {
        if (compilerCheck_.valid() && compilerCheck_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto [held, letGo] = compilerCheck_.get();
            compilerHeld_ = held;
            if (letGo) Debuger::Log("the GL driver's compiler code is let go (idle)");
        }
        if (!compilerCheck_.valid())
            compilerCheck_ = std::async(std::launch::async, [before = compilerHeld_] {
                const long long held = LibraryPages::residentCode("libLLVM");
                if (held < kCompilerIdleBytes || held != before) return std::pair{held, false};
                return std::pair{0LL, LibraryPages::releaseCode("libLLVM") > 0};
            });
    }
}

void SdlBackend::audio(const AudioRequest& request) { audio_->handle(request); }

float SdlBackend::audioLength(const std::string& file) const { return audio_->length(file); }

} // namespace QuillHost
