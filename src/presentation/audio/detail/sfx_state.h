#pragma once
// Internal: the sources SFX plays through, owned by the game context.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/handle.h"
#include "presentation/audio/sfx_component.h"

namespace sfx_detail {

struct SfxState {
    engine::Ref<engine::AudioSource> music_loop;
    std::vector<engine::Ref<engine::AudioSource>> effect_sources;
    engine::Ref<SFXComponent> sfx_component;
    bool fade_tween_on = false;
};

}  // namespace sfx_detail
