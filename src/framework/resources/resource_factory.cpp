#include "framework/resources/resource_factory.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/record.h"
#include "engine/resources/resources.h"
#include "framework/context/framework_context.h"

namespace Vesper {
namespace {

detail::ResourceCaches& caches() { return FrameworkContext::current().resource_caches(); }

std::string stem_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos && dot > 0) file.resize(dot);
    return file;
}

}  // namespace

std::string ResourceFactory::BuildPath(std::string_view dir, std::string_view subdir, std::string_view name) {
    std::string path(dir);
    path += '/';
    if (!subdir.empty()) {
        path += subdir;
        path += '/';
    }
    path += name;
    return path;
}

const engine::GameObject* ResourceFactory::get_prefab(const std::string& prefab_name, bool /*make_if_not_found*/,
                                                      std::string_view subdir) {
    auto& cache = caches().prefabs;
    if (const auto it = cache.find(prefab_name); it != cache.end()) {
        if (const engine::GameObject* cached = engine::resources().load_template(it->second)) return cached;
        cache.erase(it);
    }
    std::string path = BuildPath(RESOURCES_PREFABS_PATH, subdir, prefab_name);
    const engine::GameObject* prefab = engine::resources().load_template(path);
    if (prefab) cache.emplace(prefab_name, std::move(path));
    return prefab;
}

engine::AudioClipPtr ResourceFactory::get_sound(const std::string& name, std::string_view subdir) {
    auto& cache = caches().sounds;
    if (const auto it = cache.find(name); it != cache.end()) return it->second;
    const auto file =
        engine::resources().find(engine::ResourceKind::Sounds, BuildPath(RESOURCES_SOUNDS_PATH, subdir, name));
    if (!file) return nullptr;
    engine::AudioClipPtr clip = engine::audio().load_clip(file->filename().string());
    if (clip) cache.emplace(name, clip);
    return clip;
}

std::shared_ptr<engine::Material> ResourceFactory::GetMaterial(const std::string& name, std::string_view subdir) {
    auto& cache = caches().materials;
    if (const auto it = cache.find(name); it != cache.end()) return it->second;
    const auto file =
        engine::resources().find(engine::ResourceKind::Materials, BuildPath(RESOURCES_MATERIALS_PATH, subdir, name));
    if (!file) return nullptr;
    std::string text, error;
    if (!engine::read_whole_file(*file, text, error)) {
        engine::log::error("Material " + name + " not loaded: " + error);
        return nullptr;
    }
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return nullptr;
    auto material = std::make_shared<engine::Material>(name);
    if (const auto it = json.find("texture"); it != json.end() && it->is_string())
        material->set_texture(it->get<std::string>());
    cache.emplace(name, material);
    return material;
}

std::shared_ptr<const std::string> ResourceFactory::GetJson(const std::string& name, std::string_view subdir) {
    auto& cache = caches().json;
    if (const auto it = cache.find(name); it != cache.end()) return it->second;
    const auto asset = engine::resources().load_text(BuildPath(RESOURCES_DATA_PATH, subdir, name));
    if (!asset) return nullptr;
    if (cache.size() >= MaxJsonCacheSize) cache.clear();
    auto text = std::make_shared<const std::string>(asset->text);
    cache.emplace(name, text);
    return text;
}

std::vector<std::string> ResourceFactory::GetTextureSprites(const std::string& name, std::string_view subdir) {
    auto& cache = caches().textures;
    if (const auto it = cache.find(name); it != cache.end()) return it->second;
    std::vector<std::string> sprites;
    const std::string path = BuildPath(RESOURCES_TEXTURES_PATH, subdir, name);
    if (engine::resources().find(engine::ResourceKind::Textures, path)) sprites.push_back(stem_of(path));
    cache.emplace(name, sprites);
    return sprites;
}

std::optional<std::string> ResourceFactory::GetLevelThumbnail(const std::string& name, std::string_view subdir) {
    const std::string path = BuildPath(RESOURCES_LEVEL_THUMBNAILS_PATH, subdir, name);
    if (!engine::resources().find(engine::ResourceKind::Textures, path)) return std::nullopt;
    return stem_of(path);
}

void ResourceFactory::ClearJsonCaches() { caches().json.clear(); }
void ResourceFactory::clear_sound_cache() { caches().sounds.clear(); }

void ResourceFactory::clear_caches() {
    detail::ResourceCaches& c = caches();
    c.prefabs.clear();
    c.materials.clear();
    c.sounds.clear();
    c.json.clear();
    c.textures.clear();
}

std::size_t ResourceFactory::cached_prefabs() { return caches().prefabs.size(); }
std::size_t ResourceFactory::cached_sounds() { return caches().sounds.size(); }
std::size_t ResourceFactory::cached_json() { return caches().json.size(); }

}  // namespace Vesper
