#pragma once
// SFXComponent: the sound object's clips and audio sources, filled by its template. The singleton of its
// kind; SFX plays everything through it. An empty slot plays nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"
#include "framework/core/singleton.h"

class SFXComponent : public Vesper::SSingleton<SFXComponent> {
public:
    using Clip = engine::AudioClipPtr;
    using Clips = std::vector<engine::AudioClipPtr>;
    using Source = engine::Ref<engine::AudioSource>;

    Clip click_positive;
    Clip click_negative;
    Clip popup;
    Clip screen_swoosh;
    Clip short_swoosh;
    Clip treatment_complete;
    Clips pops;
    Clip door;
    Clip tool_complete;
    Clip exhale;
    Clip tweezers_pick_garbage;
    Clip tweezers_remove;
    Clip napkin;
    Clip spray_loop;
    Clip xray_target_found;
    // The pool one-shot effects play on: as many effects sound at once as it has sources.
    std::vector<Source> effect_sources;
    // Loops its clip.
    Source music_source;
    // Loops its clip.
    Source tool_source;
    Source ui_source;
    Source swoosh_source;
    Clip ultrasound_start, ultrasound_loop, ultrasound_end;
    Clip drill_start, drill_end, drill_loop;
    Clip ultraviolet_start, ultraviolet_loop, ultraviolet_end;
    Clip rinse_start, rinse_loop, rinse_end;
    Clip spoon_start, spoon_loop, spoon_end;
    Clip sucker_start, sucker_loop, sucker_end;
    Clip brush_start, brush_loop, brush_end;
    Clip antiseptic_start, antiseptic_loop, antiseptic_end;
    Clip xray_start, xray_loop, xray_end;
    Clip syringe_start, syringe_loop, syringe_end;
    Clip scalpel_start, scalpel_loop, scalpel_end;
    Clip cottonwool_start, cottonwool_loop, cottonwool_end;
    Clip antisepticsurgery_start, antisepticsurgery_loop, antisepticsurgery_end;
    Clip forceps_start, forceps_loop, forceps_end;
    Clip gel_start, gel_loop, gel_end;
    Clips scared_boy;
    Clips scared_girl;
    Clips feels_pain_boy;
    Clips feels_pain_girl;
    Clips happy_boy;
    Clips happy_girl;
    Clip forceps_drop_hard;
    Clip forceps_use;

    // The clip slots and clip-list slots by field name, for the template that fills them.
    struct ClipSlot {
        const char* name;
        Clip SFXComponent::*clip;
    };
    struct ClipListSlot {
        const char* name;
        Clips SFXComponent::*clips;
    };
    static const std::vector<ClipSlot>& clip_slots();
    static const std::vector<ClipListSlot>& clip_list_slots();
    // The names of the audio-source slots, which the template makes itself.
    static const std::vector<const char*>& source_slot_names();

    void remap(const engine::CloneMap& map) override;
};
