#pragma once
// Where the SDL renderer draws: a window on the desktop, or a surface in memory for screenshots.
//
// A window is resizable, high-DPI aware and 1280x720 by default; its renderer is hardware-accelerated
// with vsync where that works and SDL's software renderer otherwise. The engine's screen is the drawable
// (pixels), not the window's points. A surface target uses the software renderer with no video driver
// at all, so it works without a display.
#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace backends {

class SdlDisplay {
public:
    struct WindowOptions {
        std::string title = "Fangwick";
        int width = 1280;
        int height = 720;
        bool software = false;  // never try the accelerated renderer
        // Runs on this thread once SDL's video has started, before the window opens: work to run beside
        // the opening starts there and not sooner, since SDL's start on X reads the input method's compose
        // table a character at a time through the C library, which takes a lock for each character once
        // the process has a second thread.
        std::function<void()> video_started;
    };

    // nullptr, with `error` saying why, when no window can be opened.
    static std::unique_ptr<SdlDisplay> open_window(const WindowOptions& options, std::string& error);
    static std::unique_ptr<SdlDisplay> open_surface(int width, int height, std::string& error);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Window* window() const { return _window; }
    bool is_window() const { return _window != nullptr; }
    bool vsync() const { return _vsync; }
    bool accelerated() const { return _accelerated; }
    // Gives the window the PNG `file` as its icon (SDL_image is opened for it); one log line when it
    // cannot be read. Nothing for a surface target.
    void set_icon(const std::string& file);

    // Puts the engine's screen in line with the drawable's size and the display's density (160 dpi when
    // the display does not say). The display opens before the engine exists; its owner calls this once
    // the engine is built, and the events call it again when the drawable changes.
    void sync_screen() const;
    void toggle_fullscreen();
    void leave_fullscreen();
    bool fullscreen() const;

    // Blocks until the renderer has drawn everything it was handed (it reads one pixel back): a driver
    // that draws on threads of its own otherwise returns before the pixels exist. For timing runs.
    void wait_for_drawing() const;

    // Writes the surface target's pixels as a PNG; false with `error` otherwise.
    bool save_png(const std::string& file, std::string& error) const;

private:
    SdlDisplay() = default;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    bool _accelerated = false;
    bool _video = false;
};

}  // namespace backends
