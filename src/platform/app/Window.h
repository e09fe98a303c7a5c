#pragma once
// The game's window: an SDL2 window in portrait (540 × 960 by default, resizable, high-DPI aware,
// vsync), or, with `offscreen`, no window at all but the software renderer drawing into memory,
// which works with or without a display (tests, the smoke run, screenshots on a server).
//
// The renderer: see RendererChoice (automatic by default). Without vsync (the software renderer
// never has it) Present paces frames at the display's refresh rate, or at `fpsCap` when that is
// lower, so a window never spins a core drawing frames nobody sees.
//
// An accelerated renderer draws frames into a texture of the window's pixel size, copied to the
// window on Present, so Screenshot can save the last frame at any moment; the software renderer
// draws into the window's own surface, which keeps the last frame as well. Events reach the game through
// Attach: pointer positions (mouse and the first finger alike) in 1080 × 1920 reference pixels
// (ReferenceFit: the reference picture fitted into the window, letterboxed), keys into Input;
// F11 and Alt+Enter toggle fullscreen. Game controllers are opened as they are plugged in and
// closed as they go; their buttons and left stick reach Gamepad. Closing, minimising and focus changes call the callbacks
// (the app saves progress on them).
//
// Typical use:
//   auto window = Window::Open({.width = 540, .height = 960});
//   Engine engine({.headless = false});
//   window->Attach(engine);
//   while (!window->closeRequested() && !engine.quitRequested()) engine.Step(dt);
//   window->Detach(engine);
#include "platform/app/RendererChoice.h"
#include "platform/app/WindowPrefs.h"
#include "platform/math/Vector2.h"
#include "platform/render/RgbaImage.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace platform {

class Engine;
class SdlGraphics;

struct WindowOptions {
    int width = 540;   // window size in screen points (offscreen: pixels)
    int height = 960;
    bool fullscreen = false;
    bool offscreen = false;
    bool vsync = true;
    int fpsCap = 0;    // frames per second Present waits for; 0: vsync, else the display's refresh
    RendererChoice renderer = RendererChoice::Automatic;
    std::string title = "Hero Chain";
};

class Window {
public:
    // nullptr (and the reason in the log) when no window or renderer can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes this window the engine's device: its events are pumped at step 1, frames are begun and
    // presented around step 8, and its graphics become Graphics::Current(). Detach undoes it; the
    // window must be detached (or the engine gone) before the window is destroyed.
    void Attach(Engine& engine);
    void Detach(Engine& engine);
    // The window attached to the running engine, or nullptr (headless, tests): what a settings
    // screen changes (fullscreen, pacing).
    static Window* Active();

    // Reads every pending SDL event (Attach makes the engine call this at step 1).
    void PumpEvents();
    void BeginFrame();
    void Present();

    // Writes the last frame to a PNG file (folders are created); false, logged, on failure.
    bool Screenshot(const std::filesystem::path& path);
    // The last frame's pixels (empty, logged, when they cannot be read).
    RgbaImage ReadPixels();

    // Resizes a real window to this many points (false offscreen, where the frame keeps its size).
    bool Resize(int width, int height);
    // Moves a real window to this place on the desktop (screen points).
    void Place(int x, int y);
    // The window's place and size while windowed; while fullscreen, the last windowed ones with
    // fullscreen set. nullopt offscreen.
    std::optional<WindowPlacement> WindowedPlacement() const;
    // The displays' rectangles on the desktop (empty offscreen).
    std::vector<DisplayRect> Displays() const;
    // Vsync on or off and a frame cap (0: none), at once; see the class comment for pacing.
    void SetPacing(const FramePacing& pacing);
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    bool fullscreen() const { return fullscreen_; }
    bool offscreen() const { return options_.offscreen; }
    bool minimized() const { return minimized_; }
    bool closeRequested() const { return closeRequested_; }
    // Frames shown in the window so far (held incomplete frames do not count).
    long long framesShown() const { return framesShown_; }
    // The last frame drawn still lacked some of its pictures (new art waiting to be rasterised).
    bool lastFrameIncomplete() const { return lastFrameIncomplete_; }
    // Drawing pixels (larger than the window's points on a high-DPI screen).
    Vector2 pixelSize() const;
    // A point in window coordinates (mouse events) to reference pixels.
    Vector2 ToReference(Vector2 windowPoint) const;
    SdlGraphics& graphics() { return *graphics_; }
    const std::string& rendererName() const { return rendererName_; }
    // Frames per second Present holds the window to (0: none, vsync paces it).
    int frameCap() const { return frameCap_; }

    std::function<void()> onClose;             // the window was asked to close
    std::function<void(bool)> onMinimize;      // true: minimised; false: restored
    std::function<void(bool)> onFocus;         // true: gained; false: lost

private:
    explicit Window(const WindowOptions& options);
    bool Create();
    bool OpenWindow(int width, int height);
    bool CreateWindowRenderer();
    void ChooseFrameCap(bool vsync);
    bool MakeTarget();
    void HandleEvent(const SDL_Event& event);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;    // offscreen only
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;     // accelerated: the frame, copied to the window on Present
    std::unique_ptr<SdlGraphics> graphics_;
    std::string rendererName_;
    int pixelW_ = 0, pixelH_ = 0;
    bool fullscreen_ = false;
    WindowPlacement lastWindowed_;      // before going fullscreen
    bool minimized_ = false;
    bool closeRequested_ = false;
    bool videoStarted_ = false;
    bool padsStarted_ = false;
    struct Pad {
        ::_SDL_GameController* controller;
        int instance;
    };
    std::vector<Pad> pads_;             // the game controllers plugged in, by SDL instance id
    float stickX_ = 0.f, stickY_ = 0.f;  // the left stick, y up
    long long fingerId_ = -1;           // the finger that drives the pointer, -1 when none
    bool mouseDown_ = false;
    unsigned long long nextPresent_ = 0;  // performance-counter time the next frame is due
    int frameCap_ = 0;
    bool vsync_ = false;
    bool softwareWindow_ = false;         // the software renderer on a window: no frame texture
    std::optional<std::string> probedGl_;  // the display's GL_RENDERER, asked in a child process
    bool cpuGl_ = false;                  // an OpenGL renderer that rasterises on the CPU
    static constexpr int kDefaultRefresh = 60;  // when the display does not say
    long long framesShown_ = 0;
    bool lastFrameIncomplete_ = false;
    int heldFrames_ = 0;                 // frames in a row not shown because their art was incomplete
    static constexpr int kMaxHeldFrames = 30;
};

}  // namespace platform
