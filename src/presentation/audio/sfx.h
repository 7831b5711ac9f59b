#pragma once
// SFX: every sound of the game. Two looping music tracks (hallway, surgery), one-shot effects on a fixed
// pool of sources, the patients' voices, and per dental tool a start sound, a loop while it works and an
// end sound. Plays through the sound object's SFXComponent, made from the `sfx` template of GamePrefabs
// when the scene has none. The player's sound_off silences everything; music_off the music alone.
#include <string_view>
#include <vector>

#include "dental/dental_tool_type.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"
#include "presentation/audio/sfx_component.h"
#include "presentation/audio/ui_sounds.h"

class SFX {
public:
    // The distance at which distance-scaled effects fall silent.
    static constexpr float SILENT_DISTANCE = 50.0f;
    static constexpr const char* HALLWAY_MUSIC = "061496824-happy-clappy-ukulele-loop";
    static constexpr const char* SURGERY_MUSIC = "064185394-jazzy-game-background-edit-2";

    // The music source, taken from the component by init().
    static engine::Ref<engine::AudioSource>& music_loop();

    // --- Set-up and sources ---
    // Finds the sound object (or makes it from its template) and takes its sources.
    static void init();
    // Makes the sound object from the `sfx` template of GamePrefabs and makes it the singleton.
    static void instantiate_sfx_objects();
    // init() unless the effect sources are there.
    static void check_sound_sources();
    static SFXComponent* component();
    // Stops a playing source and clears its clip.
    static void stop_audio_source(engine::AudioSource* source);
    static void pause_audio_source(engine::AudioSource* source);
    // Plays a source that is not playing.
    static void resume_audio_source(engine::AudioSource* source);

    // --- One-shot effects ---
    // Plays `clip` once on the first idle effect source (dropped when all are busy); `source` is not used.
    // Nothing for a missing clip or with sound off.
    static void play_once(engine::AudioSource* source, const engine::AudioClipPtr& clip, float volume_scale);
    static void play_once(const engine::AudioClipPtr& clip) { play_once(nullptr, clip, 1.0f); }
    // A uniformly chosen clip of the list; nullptr for an empty one.
    static engine::AudioClipPtr random_clip(const std::vector<engine::AudioClipPtr>& list);
    // 1 near the camera rig's depth, falling to 0 at `quiet_distance` from it.
    static float volume_from_distance(float distance, float quiet_distance);
    // click_positive and popup play their clips; the other interface sounds play nothing.
    static void play_ui_sound(UISounds sound);

    static void click_positive();
    static void click_negative();
    static void napkin();
    static void xray_target_found();
    static void swoosh();
    static void short_swoosh();
    static void door();
    static void tool_complete();
    static void victory();
    static void exhale();
    static void forceps_drop_hard();
    static void forceps_use();
    // One of the pops, quieter with distance.
    static void pop(float distance);
    // The patient's voices: the boys' sets when `name` contains "Boy", else the girls'.
    static void scared(std::string_view name);
    static void feels_pain(std::string_view name);
    static void happy(std::string_view name);

    // --- Tool sounds ---
    // The tool's start sound, then (after the start sound's length) its loop on the tool source.
    static void tool_loop(DentalToolType tool_type);
    // Stops the tool source (and a loop start still pending) and plays the tool's end sound.
    static void stop_tool_loop(DentalToolType tool_type);

    // --- Music ---
    // The track of the current place (surgery from the treatment transition on, else the hallway), with
    // a 2-second fade-in when asked; a track already playing is left alone.
    static void play_music(bool fade_in);
    static void stop_music();
    static void pause_music();
    static void resume_music();
    // Cancels every tween on the music source's object.
    static void stop_tweens();
    // Fades the music out over 2 seconds and stops it.
    static void fade_out_ambiance();
    static bool fade_tween_on();

private:
    static bool has_effect_sources();
    static engine::GameObject* music_object();
};
