#include "platform/app/Window.h"

#include "platform/app/GlProbe.h"
#include "platform/device/Screen.h"

#include "platform/input/Gamepad.h"
#include "platform/input/Gestures.h"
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

// Index: opening · attaching · frames · screenshots · events.

namespace platform {
namespace {

std::optional<KeyCode> KeyFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyCode::Control;
        default: break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return std::nullopt;
}

std::optional<PadButton> PadButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return std::nullopt;
    }
}

}  // namespace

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

// ---- events ---------------------------------------------------------------------------------------

Vector2 Window::ToReference(Vector2 windowPoint) const {
    Vector2 pixels = windowPoint;
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        if (ww > 0 && wh > 0) pixels = {windowPoint.x * pixelW_ / ww, windowPoint.y * pixelH_ / wh};
    }
    return ReferenceFit::For(pixelSize()).ToReference(pixels);
}

void Window::PumpEvents() {
    if (!videoStarted_) return;  // offscreen: no events (scripts and tests queue input themselves)
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void Window::HandleEvent(const SDL_Event& event) {
    bool engine = Engine::HasCurrent();
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            if (onClose) onClose();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    if (onClose) onClose();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    if (onMinimize) onMinimize(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized_) {
                        minimized_ = false;
                        if (onMinimize) onMinimize(false);
                    }
                    MakeTarget();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (onFocus) onFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (onFocus) onFocus(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    MakeTarget();
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = event.type == SDL_KEYDOWN;
            SDL_Keycode sym = event.key.keysym.sym;
            bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            if (down && !event.key.repeat && (sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))))
                ToggleFullscreen();
            if (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) break;  // not a Return for the game
            if (event.key.repeat || !engine) break;
            if (auto key = KeyFor(sym)) {
                if (down) Input::QueueKeyDown(*key);
                else Input::QueueKeyUp(*key);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning("a game controller was plugged in but cannot be opened ({})", SDL_GetError());
                break;
            }
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            bool known = false;
            for (auto& pad : pads_) known = known || pad.instance == id;
            if (known) {  // SDL may report a pad twice at start-up
                SDL_GameControllerClose(controller);
                break;
            }
            pads_.push_back({controller, id});
            const char* name = SDL_GameControllerName(controller);
            Log::Info("game controller connected: {}", name ? name : "unnamed");
            if (engine) Gamepad::QueueConnection(+1);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < pads_.size(); ++i) {
                if (pads_[i].instance != event.cdevice.which) continue;
                SDL_GameControllerClose(pads_[i].controller);
                pads_.erase(pads_.begin() + static_cast<long>(i));
                Log::Info("game controller disconnected");
                stickX_ = stickY_ = 0.f;
                if (engine) Gamepad::QueueConnection(-1);
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (!engine) break;
            if (auto button = PadButtonFor(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) Gamepad::QueueButtonDown(*button);
                else Gamepad::QueueButtonUp(*button);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!engine) break;
            float value = std::max(-1.f, event.caxis.value / 32767.f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -value;  // SDL's y points down
            else break;
            Gamepad::QueueStick({stickX_, stickY_});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !engine) break;
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown_ = true;
                Gestures::QueuePointerDown(ToReference({float(event.button.x), float(event.button.y)}));
            } else if (mouseDown_) {
                mouseDown_ = false;
                Gestures::QueuePointerUp(ToReference({float(event.button.x), float(event.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !engine) break;
            Gestures::QueuePointerMove(ToReference({float(event.motion.x), float(event.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!engine) break;
            // Fingers are normalised to the window; the first finger down drives the pointer.
            Vector2 pixels{event.tfinger.x * pixelW_, event.tfinger.y * pixelH_};
            Vector2 reference = ReferenceFit::For(pixelSize()).ToReference(pixels);
            long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (fingerId_ != -1) break;
                fingerId_ = id;
                Gestures::QueuePointerDown(reference);
            } else if (id == fingerId_) {
                if (event.type == SDL_FINGERMOTION) {
                    Gestures::QueuePointerMove(reference);
                } else {
                    fingerId_ = -1;
                    Gestures::QueuePointerUp(reference);
                }
            }
            break;
        }
        default: break;
    }
}

}  // namespace platform
