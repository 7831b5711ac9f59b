#pragma once
// The real game on the null backends: boots the "Game" scene from the package, plays an optional finger
// script into the gesture layer, runs a fixed number of 60 Hz frames and describes the end state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/headless/options.h"
#include "engine/core/record.h"
#include "engine/resources/data_folder_lock.h"

namespace backends {
class NullAudioMixer;
class NullPlatform;
}  // namespace backends

namespace engine {
class FingerScriptPlayer;
}

namespace app {

class HeadlessGame {
public:
    static constexpr float STEP_SECONDS = 1.0f / 60.0f;

    explicit HeadlessGame(HeadlessOptions options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Installs the null backends, the folders, the seed and the content, and reads the script. False with
    // `error` when the script cannot be used (a bad flag value, exit status 2).
    bool prepare(std::string& error);
    // Takes the data folder's lock, checks the databases (damaged installed files are kept aside), then
    // loads the game scene, without running a frame. A folder another game holds raises DataFolderInUse
    // before any file is touched; a folder or database that cannot be used raises std::runtime_error
    // naming it.
    void load();
    // load(), then the first frame.
    void boot();
    // One 60 Hz frame.
    void step();
    // Loads the game unless it is loaded, then runs every remaining frame of the run (none for --frames 0).
    void run();

    int64_t frames_run() const { return _frames; }
    // The end state as the report gives it; wall-clock figures only under "timing".
    engine::Json report() const;
    // Writes report() to the --report file, atomically when it is a regular file or new, and straight into
    // it otherwise (a link, a pipe, a device); false with `error` when it cannot be written.
    bool write_report(std::string& error) const;

    backends::NullAudioMixer& mixer() { return *_mixer; }
    backends::NullPlatform& platform() { return *_platform; }

private:
    HeadlessOptions _options;
    std::shared_ptr<backends::NullAudioMixer> _mixer;
    std::shared_ptr<backends::NullPlatform> _platform;
    std::unique_ptr<engine::FingerScriptPlayer> _player;
    std::optional<engine::DataFolderLock> _folder_lock;
    int64_t _frames = 0;
    bool _loaded = false;
    double _boot_seconds = 0.0;
    double _frames_seconds = 0.0;
    double _slowest_frame_seconds = 0.0;
};

// Rounds to 4 decimals, as every number of the report is.
double round4(double value);

}  // namespace app
