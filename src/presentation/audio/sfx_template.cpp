#include "presentation/audio/sfx_template.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/resources/resources.h"
#include "presentation/audio/sfx_component.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

AudioSource* add_source(GameObject& root, const std::string& name, bool loop) {
    GameObject* holder = GameObject::create(name, &root.transform());
    auto* source = holder->add_component<AudioSource>();
    source->set_loop(loop);
    return source;
}

// The clip a slot names; nullptr (logged) when the value is not a name or the loader has no such clip.
engine::AudioClipPtr clip_of(const engine::Json& value, const std::string& slot, const std::string& source) {
    if (!value.is_string()) {
        engine::log::error("Sound slot \"" + slot + "\" in " + source + " is not a clip name");
        return nullptr;
    }
    return engine::audio().load_clip(value.get<std::string>());
}

bool is_source_slot(const std::string& key) {
    const auto& names = SFXComponent::source_slot_names();
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return key == n; });
}

void fill_clips(SFXComponent& sfx, const engine::Json& slots, const std::string& source) {
    const auto slot_error = [&](const std::string& key, const char* what) {
        engine::log::error("Sound slot \"" + key + "\" in " + source + what);
    };
    const auto unknown_slot = [&](const std::string& key) {
        engine::log::error("Unknown sound slot \"" + key + "\" in " + source);
    };
    for (const auto& slot : slots.items()) {
        // Plain references, not a structured binding: the lambdas below capture `key`, which C++20 allows only
        // for variables.
        const std::string& key = slot.key();
        const engine::Json& value = slot.value();
        const auto& clips = SFXComponent::clip_slots();
        const auto& lists = SFXComponent::clip_list_slots();
        auto clip = std::find_if(clips.begin(), clips.end(), [&](const auto& s) { return key == s.name; });
        auto list = std::find_if(lists.begin(), lists.end(), [&](const auto& s) { return key == s.name; });
        if (clip != clips.end()) {
            if (!value.is_null()) sfx.*(clip->clip) = clip_of(value, key, source);
        } else if (list != lists.end()) {
            if (value.is_null()) continue;
            if (!value.is_array()) {
                slot_error(key, " is not a list of clip names");
                continue;
            }
            for (const engine::Json& item : value)
                if (engine::AudioClipPtr c = clip_of(item, key, source)) (sfx.*(list->clips)).push_back(std::move(c));
        } else if (!is_source_slot(key)) {
            unknown_slot(key);
        }
    }
}

}  // namespace

std::unique_ptr<GameObject> build_sfx_template(const std::string& slots_json, const std::string& source) {
    std::unique_ptr<GameObject> root = GameObject::create_detached("SFX");
    auto* sfx = root->add_component<SFXComponent>();
    for (int i = 0; i < EFFECT_SOURCE_COUNT; ++i)
        sfx->effect_sources.emplace_back(add_source(*root, "Effect " + std::to_string(i), false));
    sfx->music_source = add_source(*root, "Music", true);
    sfx->tool_source = add_source(*root, "Tool", true);
    sfx->ui_source = add_source(*root, "UI", false);
    sfx->swoosh_source = add_source(*root, "Swoosh", false);

    const engine::Json slots = engine::Json::parse(slots_json, nullptr, false);
    if (!slots.is_object()) {
        engine::log::error("Sound slots are not a JSON object: " + source);
        return root;
    }
    fill_clips(*sfx, slots, source);
    return root;
}

std::unique_ptr<GameObject> build_sfx_template() {
    const auto asset = engine::resources().load_text(SFX_SLOTS_PATH);
    if (!asset) {
        engine::log::error("Sound slots missing: resources/" + std::string(SFX_SLOTS_PATH) + ".json");
        return build_sfx_template("{}", std::string(SFX_SLOTS_PATH));
    }
    return build_sfx_template(asset->text, "resources/" + asset->path + ".json");
}

void register_sfx_template() {
    engine::resources().register_template(std::string(SFX_TEMPLATE_PATH), [] { return build_sfx_template(); });
}
