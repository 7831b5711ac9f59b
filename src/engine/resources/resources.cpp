#include "engine/resources/resources.h"

#include <algorithm>
#include <cassert>
#include <system_error>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"
#include "engine/scene/handle.h"

namespace engine {
namespace {

bool has_extension_of(const std::filesystem::path& file, ResourceKind kind) {
    const std::string ext = file.extension().string();
    for (const std::string_view e : kind_extensions(kind))
        if (ext == e) return true;
    return false;
}

bool is_file(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

// "" (everything) or a safe folder path; refusals are logged.
bool acceptable_folder(std::string_view folder) {
    if (folder.empty() || is_safe_relative_path(folder)) return true;
    log::error("Refused resource folder that leaves the package: " + std::string(folder));
    return false;
}

bool is_under(std::string_view path, std::string_view folder) {
    return folder.empty() || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

std::optional<std::filesystem::path> Resources::find(ResourceKind kind, std::string_view path) const {
    if (!is_safe_relative_path(path)) {
        log::error("Refused resource path that leaves the package: " + std::string(path));
        return std::nullopt;
    }
    const std::filesystem::path base = package().resources_dir() / std::filesystem::path(path);
    if (has_extension_of(base, kind)) {
        if (is_file(base)) return base;
        return std::nullopt;
    }
    for (const std::string_view ext : kind_extensions(kind)) {
        std::filesystem::path candidate = base;
        candidate += ext;
        if (is_file(candidate)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::list(ResourceKind kind, std::string_view folder) const {
    std::vector<std::string> paths;
    if (!acceptable_folder(folder)) return paths;
    if (kind == ResourceKind::Prefabs) {
        for (const auto& [path, entry] : _templates)
            if (is_under(path, folder)) paths.push_back(path);
        return paths;
    }
    const std::filesystem::path root = package().resources_dir();
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(root / std::filesystem::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || !has_extension_of(it->path(), kind)) continue;
        std::filesystem::path relative = it->path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());  // tap.ogg and tap.wav are one sound
    return paths;
}

std::shared_ptr<const TextAsset> Resources::load_text(std::string_view path) {
    if (auto it = _texts.find(path); it != _texts.end()) return it->second;
    const std::optional<std::filesystem::path> file = find(ResourceKind::Data, path);
    if (!file) return nullptr;
    auto asset = std::make_shared<TextAsset>();
    std::string error;
    if (!read_whole_file(*file, asset->text, error)) {
        log::error("Cannot load text asset: " + error);
        return nullptr;
    }
    asset->name = file->stem().string();
    asset->path = std::string(path);
    _texts.emplace(std::string(path), asset);
    return asset;
}

std::vector<std::shared_ptr<const TextAsset>> Resources::load_all_text(std::string_view folder) {
    std::vector<std::shared_ptr<const TextAsset>> assets;
    for (const std::string& path : list(ResourceKind::Data, folder))
        if (auto asset = load_text(path)) assets.push_back(std::move(asset));
    return assets;
}

void Resources::register_template(std::string path, TemplateBuilder builder) {
    assert(is_safe_relative_path(path) && "template paths are relative paths inside the package");
    assert(builder && "a template needs a builder");
    _templates.insert_or_assign(std::move(path), TemplateEntry{std::move(builder), nullptr});
}

bool Resources::has_template(std::string_view path) const { return _templates.find(path) != _templates.end(); }

const GameObject* Resources::build(TemplateEntry& entry, const std::string& path) {
    if (!entry.built) {
        entry.built = entry.builder();
        if (!entry.built) log::error("Template builder made nothing: " + path);
        assert((!entry.built || !entry.built->scene()) && "a template is a detached tree (create_detached)");
    }
    return entry.built.get();
}

const GameObject* Resources::load_template(std::string_view path) {
    if (!is_safe_relative_path(path)) {
        log::error("Refused resource path that leaves the package: " + std::string(path));
        return nullptr;
    }
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : build(it->second, it->first);
}

std::vector<const GameObject*> Resources::load_all_templates(std::string_view folder) {
    std::vector<const GameObject*> built;
    if (!acceptable_folder(folder)) return built;
    for (auto& [path, entry] : _templates)
        if (is_under(path, folder))
            if (const GameObject* t = build(entry, path)) built.push_back(t);
    return built;
}

void Resources::clear_caches() {
    _texts.clear();
    for (auto& [path, entry] : _templates) entry.built.reset();
}

}  // namespace engine
