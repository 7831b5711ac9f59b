#pragma once
// Loading packaged assets by kind and path. Paths are relative to the package's resources/ folder and
// start with a top folder ("Sounds/tap", "Data/Levels/Thumbnails/level_1"); a path that would leave the
// package is refused with one error line. Object templates are registered in code under such a path.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context/engine_key.h"
#include "engine/core/record.h"
#include "engine/resources/resource_path.h"
#include "engine/scene/game_object.h"

namespace engine {

// A loaded text asset (kind Data).
struct TextAsset {
    std::string name;  // the file name without its extension
    std::string path;  // as asked for, relative to resources/
    std::string text;
};

class Resources {
public:
    // Makes a template: a detached object tree (GameObject::create_detached).
    using TemplateBuilder = std::function<std::unique_ptr<GameObject>()>;

    explicit Resources(EngineKey) {}

    // The file of `kind` at `path`. A path without extension tries the kind's extensions in order; a path
    // with one must use one of them. nullopt when there is none (or the path is refused).
    std::optional<std::filesystem::path> find(ResourceKind kind, std::string_view path) const;
    // Paths (as `find` takes them, without extension) of every file of `kind` under `folder` ("" for all
    // of resources/), in path order.
    std::vector<std::string> list(ResourceKind kind, std::string_view folder) const;

    // The text asset at `path` ("Data/Levels/intro"), read once and cached; nullptr when missing.
    std::shared_ptr<const TextAsset> load_text(std::string_view path);
    // Every text asset under `folder`, in path order.
    std::vector<std::shared_ptr<const TextAsset>> load_all_text(std::string_view folder);
    // A record filled from the JSON text asset at `path`; nullopt when missing or not a JSON object.
    template <Record T>
    std::optional<T> load_record(std::string_view path);
    // The typed data asset of a type: resources/Data/<type_name>.json.
    template <Record T>
    std::optional<T> load_data_asset(std::string_view type_name) {
        return load_record<T>("Data/" + std::string(type_name));
    }

    // Registers the builder of the template at `path` ("Prefabs/Blocks/block_a"), replacing an earlier
    // registration and its built template.
    void register_template(std::string path, TemplateBuilder builder);
    bool has_template(std::string_view path) const;
    // The template at `path`, built on first load and kept; nullptr when none is registered there.
    // Copy it into a scene with instantiate().
    const GameObject* load_template(std::string_view path);
    // Every registered template under `folder` ("" for all), in path order.
    std::vector<const GameObject*> load_all_templates(std::string_view folder);

    // Forgets cached texts and built templates (registrations stay).
    void clear_caches();

private:
    struct TemplateEntry {
        TemplateBuilder builder;
        std::unique_ptr<GameObject> built;
    };
    const GameObject* build(TemplateEntry& entry, const std::string& path);

    std::map<std::string, std::shared_ptr<const TextAsset>, std::less<>> _texts;
    std::map<std::string, TemplateEntry, std::less<>> _templates;
};

Resources& resources();

template <Record T>
std::optional<T> Resources::load_record(std::string_view path) {
    const std::shared_ptr<const TextAsset> asset = load_text(path);
    if (!asset) return std::nullopt;
    T record{};
    if (!record_from_json(asset->text, record)) return std::nullopt;
    return record;
}

}  // namespace engine
