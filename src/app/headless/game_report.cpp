#include "app/headless/game_report.h"

#include "app/headless/headless_game.h"
#include "backends/null/null_audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/transform.h"
#include "presentation/audio/sfx.h"

namespace app {

namespace {

using engine::Json;

Json vec3(engine::Vec3 v) { return Json::array({round4(v.x), round4(v.y), round4(v.z)}); }

Json camera_section() {
    engine::Camera* camera = engine::cameras().main();
    if (!camera) return nullptr;
    Json out = Json::object();
    out["position"] = vec3(camera->transform().position());
    out["orthographic_size"] = round4(camera->orthographic_size());
    return out;
}

Json key_values() {
    Json out = Json::object();
    for (const char* key : {"SoundOff", "GDPRAccepted", "LevelPlayCount"}) out[key] = engine::prefs().get_int(key, 0);
    return out;
}

// The clip of the music source while it sounds.
Json music() {
    engine::AudioSource* source = SFX::music_loop.get();
    if (!source || !source->is_playing() || !source->clip()) return nullptr;
    return source->clip()->name;
}

}  // namespace

Json game_report() {
    Json report = Json::object();
    report["camera"] = camera_section();
    report["key_values"] = key_values();
    report["music"] = music();
    report["errors"] = engine::log::error_count();
    return report;
}

}  // namespace app
