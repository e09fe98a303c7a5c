#include "platform/app/Window.h"

#include "platform/app/GlProbe.h"
#include "platform/device/Screen.h"

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/render/Graphics.h"
#include "platform/render/ReferenceFit.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SdlGraphics.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

// Index: opening · attaching · frames · screenshots. The events are in WindowEvents.cpp.

namespace platform {

// ---- opening --------------------------------------------------------------------------------------

namespace {
Window* g_active = nullptr;  // attached to the running engine
}  // namespace

Window::Window(const WindowOptions& options) : options_(options), fullscreen_(options.fullscreen) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    std::unique_ptr<Window> window(new Window(options));
    if (!window->Create()) return nullptr;
    return window;
}

bool Window::Create() {
    int w = std::max(1, options_.width), h = std::max(1, options_.height);
    if (options_.offscreen) {
        // No video subsystem at all: the software renderer draws straight into this surface.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            Log::Error("cannot make an offscreen {}×{} frame ({})", w, h, SDL_GetError());
            return false;
        }
        rendererName_ = "software (offscreen)";
        frameCap_ = options_.fpsCap;
        pixelW_ = w;
        pixelH_ = h;
    } else {
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as fingers
        // Asked before this process starts its own video, so that OpenGL is loaded here only when
        // it will be used.
        if (options_.renderer == RendererChoice::Automatic && !SDL_WasInit(SDL_INIT_VIDEO)) probedGl_ = ProbeGlRenderer();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("cannot start SDL video ({}); is a display available? Run with an offscreen window "
                       "or under xvfb-run", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        // Pads: the ones plugged in now arrive as "added" events like any plugged in later.
        padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!padsStarted_) Log::Warning("game controllers are not available ({}); keyboard and mouse still play", SDL_GetError());
        if (!OpenWindow(w, h) || !CreateWindowRenderer()) return false;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        rendererName_ = info.name ? info.name : "unknown";
        softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // The software renderer reports vsync but presents at once, and an OpenGL that runs on the
        // CPU may claim it without keeping it: only an accelerated renderer's word is taken.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0 && !cpuGl_;
        ChooseFrameCap(vsync_);
        if (!MakeTarget()) return false;
    }
    graphics_ = std::make_unique<SdlGraphics>(renderer_);
    graphics_->SetScreenSize({float(pixelW_), float(pixelH_)});
    Screen::SetWindowSize(pixelW_, pixelH_);
    Log::Info("window {}×{} pixels, renderer {}{}", pixelW_, pixelH_, rendererName_,
              options_.offscreen ? "" : vsync_ ? ", vsync" : ", no vsync");
    return true;
}

bool Window::OpenWindow(int w, int h) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) Log::Error("cannot open a {}×{} window ({})", w, h, SDL_GetError());
    return window_ != nullptr;
}

// The accelerated renderer unless told otherwise or its OpenGL runs on the CPU; the software
// renderer then, and also when no accelerated one can be made.
bool Window::CreateWindowRenderer() {
    RendererChoice choice = options_.renderer;
    if (choice == RendererChoice::Automatic && probedGl_ && IsCpuOnlyGl(*probedGl_)) {
        Log::Info("OpenGL draws on the CPU here ({}); using the software renderer, which costs far less "
                  "(--renderer accelerated keeps OpenGL)", *probedGl_);
        choice = RendererChoice::Software;
    }
    if (choice != RendererChoice::Software) {
        Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (!renderer_) Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
        std::string gl = renderer_ ? CurrentGlRenderer(renderer_) : "";
        // The probe could not tell (or the display answered differently): the same check, now
        // that OpenGL is loaded anyway.
        if (renderer_ && choice == RendererChoice::Automatic && IsCpuOnlyGl(gl)) {
            Log::Info("OpenGL draws on the CPU here ({}); using the software renderer, which costs far less "
                      "(--renderer accelerated keeps OpenGL)", gl);
            // A fresh window: the one OpenGL was set up on keeps its GL surface otherwise.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            if (!OpenWindow(options_.width, options_.height)) return false;
        } else if (IsCpuOnlyGl(gl)) {
            cpuGl_ = true;
        }
    }
    if (!renderer_) {
        // SDL would otherwise show the software renderer's window surface through an OpenGL
        // texture, which is the CPU rasteriser again on a machine without a GPU.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) Log::Error("cannot create a renderer for the window ({})", SDL_GetError());
    return renderer_ != nullptr;
}

// Without vsync nothing else paces the frames: hold them to the display's refresh rate (or a
// lower --fps).
void Window::ChooseFrameCap(bool vsync) {
    if (vsync) {
        frameCap_ = options_.fpsCap;
        return;
    }
    SDL_DisplayMode mode{};
    int refresh = 0;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0) refresh = mode.refresh_rate;
    if (refresh <= 0 && SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
        refresh = mode.refresh_rate;
    if (refresh <= 0) refresh = kDefaultRefresh;
    frameCap_ = options_.fpsCap > 0 ? std::min(options_.fpsCap, refresh) : refresh;
    Log::Info("no vsync: frames held to {} per second (the display refreshes {} times a second)", frameCap_, refresh);
}

// The frame texture, remade at the window's current pixel size. The software renderer draws
// straight into the window's surface instead: it keeps its pixels after Present (so screenshots
// still read the last frame), and a copy of the whole frame each frame is what it cannot afford.
bool Window::MakeTarget() {
    if (options_.offscreen) return true;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    w = std::max(1, w);
    h = std::max(1, h);
    if (softwareWindow_) {
        pixelW_ = w;
        pixelH_ = h;
        if (graphics_) graphics_->SetScreenSize({float(w), float(h)});
        Screen::SetWindowSize(w, h);
        return true;
    }
    if (target_ && w == pixelW_ && h == pixelH_) return true;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_) {
        Log::Error("cannot create the {}×{} frame texture ({})", w, h, SDL_GetError());
        return false;
    }
    pixelW_ = w;
    pixelH_ = h;
    if (graphics_) graphics_->SetScreenSize({float(w), float(h)});
    Screen::SetWindowSize(w, h);
    return true;
}

Window::~Window() {
    // The screen the window reported goes with it: whatever lays out next (another window, a
    // headless run in the same process) starts from the reference screen, not from this size.
    if (window_ || surface_) Screen::Report(ScreenFacts{});
    if (g_active == this) g_active = nullptr;
    if (graphics_ && &Graphics::Current() == graphics_.get()) Graphics::SetCurrent(nullptr);
    graphics_.reset();  // its textures go before the renderer
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    for (auto& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- attaching ------------------------------------------------------------------------------------

Window* Window::Active() { return g_active; }

void Window::Attach(Engine& engine) {
    g_active = this;
    Graphics::SetCurrent(graphics_.get());
    engine.Module<InputModule>().SetDevicePump([this] { PumpEvents(); });
    auto& render = engine.Module<RenderModule>();
    render.SetBeginFrame([this] { BeginFrame(); });
    render.SetPresent([this] { Present(); });
}

void Window::Detach(Engine& engine) {
    if (g_active == this) g_active = nullptr;
    if (auto* input = engine.FindModule<InputModule>()) input->SetDevicePump({});
    if (auto* render = engine.FindModule<RenderModule>()) {
        render->SetBeginFrame({});
        render->SetPresent({});
    }
    if (&Graphics::Current() == graphics_.get()) Graphics::SetCurrent(nullptr);
}

Vector2 Window::pixelSize() const { return {float(pixelW_), float(pixelH_)}; }

// ---- frames ---------------------------------------------------------------------------------------

void Window::BeginFrame() {
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    graphics_->BeginFrame();
}

void Window::Present() {
    // A frame that still lacks some of its pictures (new art waiting for its turn to be
    // rasterised) is not shown: the window keeps the last whole frame a little longer, so a new
    // screen appears complete instead of filling in piece by piece. Never for long, so that art
    // that cannot keep up (an overfull screen) still shows.
    bool incomplete = graphics_ && graphics_->artDeferred() > 0;
    lastFrameIncomplete_ = incomplete;
    if (incomplete && heldFrames_ < kMaxHeldFrames) {
        ++heldFrames_;
    } else {
        heldFrames_ = 0;
        if (target_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
            SDL_RenderPresent(renderer_);
        } else if (softwareWindow_) {
            SDL_RenderPresent(renderer_);
        }
        if (target_ || softwareWindow_) ++framesShown_;
    }
    // Offscreen, the frame is already in the surface; nothing to show.
    if (frameCap_ > 0) {
        // Due times advance by whole frames, so the rate holds on average although SDL_Delay
        // sleeps in whole milliseconds; a frame that came late starts a new schedule.
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 frame = frequency / static_cast<Uint64>(frameCap_);
        Uint64 now = SDL_GetPerformanceCounter();
        if (nextPresent_ != 0 && now < nextPresent_) {
            Uint64 waitMs = (nextPresent_ - now) * 1000 / frequency;
            if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
            nextPresent_ += frame;
        } else {
            nextPresent_ = now + frame;
        }
    }
}

// ---- screenshots ------------------------------------------------------------------------------------

RgbaImage Window::ReadPixels() {
    int w = pixelW_, h = pixelH_;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (target_) SDL_SetRenderTarget(renderer_, target_);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    if (target_) SDL_SetRenderTarget(renderer_, previous);
    if (read != 0) {
        Log::Error("cannot read the frame's pixels ({})", SDL_GetError());
        return {};
    }
    RgbaImage image(w, h);
    uint8_t* out = image.data();
    for (uint32_t p : pixels) {
        out[0] = static_cast<uint8_t>(p >> 16);
        out[1] = static_cast<uint8_t>(p >> 8);
        out[2] = static_cast<uint8_t>(p);
        out[3] = 255;  // the screen is opaque
        out += 4;
    }
    return image;
}

bool Window::Screenshot(const std::filesystem::path& path) {
    RgbaImage image = ReadPixels();
    if (image.empty()) return false;
    int w = image.width(), h = image.height();
    // Opaque pixels are the same premultiplied or not, so they go to cairo as they are.
    std::vector<uint32_t> words(static_cast<size_t>(w) * h);
    const uint8_t* p = image.data();
    for (auto& word : words) {
        word = 0xff000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        p += 4;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(words.data()),
                                                                   CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Error("cannot write the screenshot {} ({})", path.string(), cairo_status_to_string(status));
        return false;
    }
    Log::Info("screenshot saved to {}", path.string());
    return true;
}

bool Window::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return false;
    SDL_SetWindowSize(window_, width, height);
    return MakeTarget();
}

void Window::Place(int x, int y) {
    if (window_) SDL_SetWindowPosition(window_, x, y);
}

std::optional<WindowPlacement> Window::WindowedPlacement() const {
    if (!window_) return std::nullopt;
    if (fullscreen_) {
        WindowPlacement p = lastWindowed_;
        p.fullscreen = true;
        return p;
    }
    WindowPlacement p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    return p;
}

std::vector<DisplayRect> Window::Displays() const {
    std::vector<DisplayRect> out;
    if (!videoStarted_) return out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

void Window::SetPacing(const FramePacing& pacing) {
    if (!renderer_ || options_.offscreen) return;
    options_.vsync = pacing.vsync;
    options_.fpsCap = pacing.fpsCap;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    bool accelerated = (info.flags & SDL_RENDERER_SOFTWARE) == 0 && !cpuGl_;
    if (accelerated && SDL_RenderSetVSync(renderer_, pacing.vsync ? 1 : 0) != 0)
        Log::Warning("cannot turn vsync {} ({})", pacing.vsync ? "on" : "off", SDL_GetError());
    // As when the window opened: only an accelerated renderer's vsync paces frames.
    vsync_ = pacing.vsync && accelerated;
    nextPresent_ = 0;
    ChooseFrameCap(vsync_);
}

void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen && !fullscreen_ && window_) {
        SDL_GetWindowPosition(window_, &lastWindowed_.x, &lastWindowed_.y);
        SDL_GetWindowSize(window_, &lastWindowed_.width, &lastWindowed_.height);
    }
    fullscreen_ = fullscreen;
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("cannot switch fullscreen {} ({})", fullscreen ? "on" : "off", SDL_GetError());
    MakeTarget();
}

}  // namespace platform
