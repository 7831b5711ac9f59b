#pragma once
// ResourceFactory: packaged assets by name, each kind under its own top folder, cached by the asset's
// name alone (not its folder). A missing asset gives nothing and is not remembered, so the next call
// tries again.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"

namespace Vesper {

class ResourceFactory {
public:
    static constexpr const char* RESOURCES_PREFABS_PATH = "Prefabs";
    static constexpr const char* RESOURCES_DATA_PATH = "Data";
    static constexpr const char* RESOURCES_MATERIALS_PATH = "Materials";
    static constexpr const char* RESOURCES_SOUNDS_PATH = "Sounds";
    static constexpr const char* RESOURCES_TEXTURES_PATH = "Textures";
    static constexpr const char* RESOURCES_LEVEL_THUMBNAILS_PATH = "Data/Levels/Thumbnails";
    // The JSON cache holds at most this many texts.
    static constexpr std::size_t MaxJsonCacheSize = 1;

    // dir + "/" + name, or dir + "/" + subdir + "/" + name when subdir is not empty.
    static std::string BuildPath(std::string_view dir, std::string_view subdir, std::string_view name);

    // The object template registered at Prefabs/[subdir/]name; nullptr when there is none.
    // `make_if_not_found` has no effect.
    static const engine::GameObject* get_prefab(const std::string& prefab_name, bool make_if_not_found = false,
                                                std::string_view subdir = {});
    // The clip of the sound file at Sounds/[subdir/]name; nullptr when there is none.
    static engine::AudioClipPtr get_sound(const std::string& name, std::string_view subdir = {});
    // The material described at Materials/[subdir/]name; nullptr when there is none.
    static std::shared_ptr<engine::Material> GetMaterial(const std::string& name, std::string_view subdir = {});
    // The text at Data/[subdir/]name; a new text replaces the one cached before.
    static std::shared_ptr<const std::string> GetJson(const std::string& name, std::string_view subdir = {});
    // The sprite names of the texture at Textures/[subdir/]name; an empty list (cached too) when missing.
    static std::vector<std::string> GetTextureSprites(const std::string& name, std::string_view subdir = {});
    // The sprite name of the thumbnail at Data/Levels/Thumbnails/[subdir/]name, looked up every time.
    static std::optional<std::string> GetLevelThumbnail(const std::string& name, std::string_view subdir = {});

    static void ClearJsonCaches();
    static void clear_sound_cache();
    // Empties all five caches.
    static void clear_caches();

    // Cache sizes, for checks.
    static std::size_t cached_prefabs();
    static std::size_t cached_sounds();
    static std::size_t cached_json();
};

}  // namespace Vesper
