#pragma once
// The real game on the null backends, through GameHost: boots the "Game" scene from the package, plays an
// optional finger script into the gesture layer (and its keys through the null key source) and, for
// --autoplay, the bot's finger after it; runs 60 Hz frames up to the length of the run (or until the bot
// has played its patients), logs every patient and describes the end state.
#include <cstdint>
#include <memory>
#include <string>

#include "app/headless/options.h"
#include "engine/core/record.h"

namespace backends {
class NullAudioMixer;
class NullKeySource;
class NullPlatform;
class NullRenderBackend;
}  // namespace backends

namespace engine {
class DrawListBuilder;
struct DrawList;
class FingerScriptPlayer;
class RenderBackend;
class SpriteCatalogue;
}  // namespace engine

namespace app {

class GameHost;
class PatientLog;
class TutorialLog;
namespace autoplay {
class AutoplayBot;
}

class HeadlessGame {
public:
    static constexpr float STEP_SECONDS = 1.0f / 60.0f;

    // `renderer` is handed the frames (see GameHost::set_draw_list_builder); nullptr: a null renderer.
    // It must outlive the game.
    explicit HeadlessGame(HeadlessOptions options, engine::RenderBackend* renderer = nullptr);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Reads the script, then starts the game host on the null backends with the folders and the seed, and
    // hands the run's procedures to the patient flow.
    // False with `error` when the script cannot be used (a bad flag value, exit status 2).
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
    // Loads the game unless it is loaded, then runs every remaining frame of the run (none for --frames 0);
    // an autoplay run ends as soon as its patients are played. With --draw-list the last frame is drawn
    // into a draw list the engine builds, as a screenshot of the same flags draws it: an autoplay run
    // then takes one frame more, drawn, after its last patient (the frame a screenshot shows).
    void run();
    // Holds the autoplay bot's finger off the game (a timing run measures a scene as the bot left it).
    void pause_autoplay(bool paused);
    // Whether an autoplay run has played all its patients.
    bool autoplay_done() const;

    int64_t frames_run() const { return _frames; }
    // The end state as the report gives it; wall-clock figures only under "timing".
    engine::Json report() const;
    // Writes report() to the --report file, atomically when it is a regular file or new, and straight into
    // it otherwise (a link, a pipe, a device); false with `error` when it cannot be written.
    bool write_report(std::string& error) const;
    // Writes `list` (or, for a headless run, the last frame run() drew) to the --draw-list file as JSON,
    // as the report is written; nothing without the flag. False with `error` when it cannot be written.
    bool write_draw_list(const engine::DrawList& list, std::string& error) const;
    bool write_draw_list(std::string& error) const;

    backends::NullAudioMixer& mixer() { return *_mixer; }
    backends::NullPlatform& platform() { return *_platform; }
    backends::NullKeySource& keys() { return *_keys; }
    // The start-up path the run goes through (after prepare()).
    GameHost& host() { return *_host; }
    const PatientLog& patients() const { return *_patients; }

private:
    HeadlessOptions _options;
    std::shared_ptr<backends::NullAudioMixer> _mixer;
    std::shared_ptr<backends::NullPlatform> _platform;
    std::unique_ptr<backends::NullKeySource> _keys;
    std::unique_ptr<backends::NullRenderBackend> _null_renderer;
    engine::RenderBackend* _renderer;
    std::unique_ptr<engine::FingerScriptPlayer> _player;
    std::unique_ptr<PatientLog> _patients;
    std::unique_ptr<TutorialLog> _tutorial;
    std::unique_ptr<autoplay::AutoplayBot> _bot;
    std::unique_ptr<GameHost> _host;
    // For --draw-list on the null renderer: the package's catalogue and the builder of the last frame.
    std::unique_ptr<engine::SpriteCatalogue> _catalogue;
    std::unique_ptr<engine::DrawListBuilder> _builder;
    int64_t _frames = 0;
    bool _loaded = false;
    double _boot_seconds = 0.0;
    double _frames_seconds = 0.0;
    double _slowest_frame_seconds = 0.0;
};

// Rounds to 4 decimals, as every number of the report is.
double round4(double value);

}  // namespace app
