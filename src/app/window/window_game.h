#pragma once
// `fangwick` in a window: the real game on the SDL backends (window and renderer, touch and mouse,
// keys, SDL_mixer, platform services), driven by the real clock at 60 frames a second: vsync where the
// renderer has it, a sleep-based limiter where not. A hidden or minimised window stops stepping and
// drawing and waits on events. Closing the window ends the run: the scenes are torn down, then the
// backends, in the reverse order of their making (every save was already written when it was made).
#include <memory>
#include <optional>
#include <string>

#include "app/headless/options.h"
#include "engine/resources/data_folder_lock.h"

namespace backends {
class SdlDisplay;
class SdlEvents;
}  // namespace backends

namespace app {

class FrameDrawing;

class WindowGame {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // The longest step one frame may take after a stall (a dragged window, a breakpoint).
    static constexpr double MAX_STEP_SECONDS = 0.1;

    explicit WindowGame(HeadlessOptions options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window and installs every backend; false with `error` when no window opens.
    bool open(std::string& error);
    // Takes the data folder, boots the game scene and runs frames until the window is closed. Another
    // game in the data folder raises DataFolderInUse; a database with no usable copy raises
    // std::runtime_error naming it.
    void run();

private:
    void boot();
    void shut_down();

    HeadlessOptions _options;
    std::unique_ptr<backends::SdlDisplay> _display;
    std::unique_ptr<backends::SdlEvents> _events;
    std::unique_ptr<FrameDrawing> _drawing;
    std::optional<engine::DataFolderLock> _folder_lock;
};

}  // namespace app
