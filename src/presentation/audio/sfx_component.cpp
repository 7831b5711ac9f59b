#include "presentation/audio/sfx_component.h"

#include "engine/scene/clone_map.h"

const std::vector<SFXComponent::ClipSlot>& SFXComponent::clip_slots() {
    static const std::vector<ClipSlot> slots{
        {"click_positive", &SFXComponent::click_positive},
        {"click_negative", &SFXComponent::click_negative},
        {"popup", &SFXComponent::popup},
        {"screen_swoosh", &SFXComponent::screen_swoosh},
        {"short_swoosh", &SFXComponent::short_swoosh},
        {"treatment_complete", &SFXComponent::treatment_complete},
        {"door", &SFXComponent::door},
        {"tool_complete", &SFXComponent::tool_complete},
        {"exhale", &SFXComponent::exhale},
        {"tweezers_pick_garbage", &SFXComponent::tweezers_pick_garbage},
        {"tweezers_remove", &SFXComponent::tweezers_remove},
        {"napkin", &SFXComponent::napkin},
        {"spray_loop", &SFXComponent::spray_loop},
        {"xray_target_found", &SFXComponent::xray_target_found},
        {"ultrasound_start", &SFXComponent::ultrasound_start},
        {"ultrasound_loop", &SFXComponent::ultrasound_loop},
        {"ultrasound_end", &SFXComponent::ultrasound_end},
        {"drill_start", &SFXComponent::drill_start},
        {"drill_end", &SFXComponent::drill_end},
        {"drill_loop", &SFXComponent::drill_loop},
        {"ultraviolet_start", &SFXComponent::ultraviolet_start},
        {"ultraviolet_loop", &SFXComponent::ultraviolet_loop},
        {"ultraviolet_end", &SFXComponent::ultraviolet_end},
        {"rinse_start", &SFXComponent::rinse_start},
        {"rinse_loop", &SFXComponent::rinse_loop},
        {"rinse_end", &SFXComponent::rinse_end},
        {"spoon_start", &SFXComponent::spoon_start},
        {"spoon_loop", &SFXComponent::spoon_loop},
        {"spoon_end", &SFXComponent::spoon_end},
        {"sucker_start", &SFXComponent::sucker_start},
        {"sucker_loop", &SFXComponent::sucker_loop},
        {"sucker_end", &SFXComponent::sucker_end},
        {"brush_start", &SFXComponent::brush_start},
        {"brush_loop", &SFXComponent::brush_loop},
        {"brush_end", &SFXComponent::brush_end},
        {"antiseptic_start", &SFXComponent::antiseptic_start},
        {"antiseptic_loop", &SFXComponent::antiseptic_loop},
        {"antiseptic_end", &SFXComponent::antiseptic_end},
        {"xray_start", &SFXComponent::xray_start},
        {"xray_loop", &SFXComponent::xray_loop},
        {"xray_end", &SFXComponent::xray_end},
        {"syringe_start", &SFXComponent::syringe_start},
        {"syringe_loop", &SFXComponent::syringe_loop},
        {"syringe_end", &SFXComponent::syringe_end},
        {"scalpel_start", &SFXComponent::scalpel_start},
        {"scalpel_loop", &SFXComponent::scalpel_loop},
        {"scalpel_end", &SFXComponent::scalpel_end},
        {"cottonwool_start", &SFXComponent::cottonwool_start},
        {"cottonwool_loop", &SFXComponent::cottonwool_loop},
        {"cottonwool_end", &SFXComponent::cottonwool_end},
        {"antisepticsurgery_start", &SFXComponent::antisepticsurgery_start},
        {"antisepticsurgery_loop", &SFXComponent::antisepticsurgery_loop},
        {"antisepticsurgery_end", &SFXComponent::antisepticsurgery_end},
        {"forceps_start", &SFXComponent::forceps_start},
        {"forceps_loop", &SFXComponent::forceps_loop},
        {"forceps_end", &SFXComponent::forceps_end},
        {"gel_start", &SFXComponent::gel_start},
        {"gel_loop", &SFXComponent::gel_loop},
        {"gel_end", &SFXComponent::gel_end},
        {"forceps_drop_hard", &SFXComponent::forceps_drop_hard},
        {"forceps_use", &SFXComponent::forceps_use},
    };
    return slots;
}

const std::vector<SFXComponent::ClipListSlot>& SFXComponent::clip_list_slots() {
    static const std::vector<ClipListSlot> slots{
        {"pops", &SFXComponent::pops},
        {"scared_boy", &SFXComponent::scared_boy},
        {"scared_girl", &SFXComponent::scared_girl},
        {"feels_pain_boy", &SFXComponent::feels_pain_boy},
        {"feels_pain_girl", &SFXComponent::feels_pain_girl},
        {"happy_boy", &SFXComponent::happy_boy},
        {"happy_girl", &SFXComponent::happy_girl},
    };
    return slots;
}

const std::vector<const char*>& SFXComponent::source_slot_names() {
    static const std::vector<const char*> names{"effect_sources", "music_source", "tool_source", "ui_source",
                                                "swoosh_source"};
    return names;
}

void SFXComponent::remap(const engine::CloneMap& map) {
    map.remap(effect_sources);
    map.remap(music_source);
    map.remap(tool_source);
    map.remap(ui_source);
    map.remap(swoosh_source);
}
