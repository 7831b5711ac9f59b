#include "backends/null/manifest_clip_loader.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace backends {

namespace {
std::string stem(const std::string& file) {
    const size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}
}  // namespace

ManifestClipLoader::ManifestClipLoader(const std::string& path) {
    std::string text, error;
    if (!engine::read_whole_file(path, text, error)) {
        engine::log::error("sound manifest " + path + ": " + error + "; no clips");
        return;
    }
    read(text, path);
}

ManifestClipLoader ManifestClipLoader::from_text(const std::string& text, const std::string& source) {
    ManifestClipLoader loader;
    loader.read(text, source);
    return loader;
}

void ManifestClipLoader::read(const std::string& text, const std::string& source) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        engine::log::error("sound manifest " + source + ": not a JSON object of file name to seconds; no clips");
        return;
    }
    const auto skipped = [&](const std::string& file) {
        engine::log::error("sound manifest " + source + ": \"" + file + "\" has no length in seconds; skipped");
    };
    for (const auto& [file, seconds] : j.items()) {
        if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0.0 ||
            seconds.get<double>() > std::numeric_limits<float>::max()) {
            skipped(file);
            continue;
        }
        _lengths[file] = seconds.get<float>();
    }
    for (const auto& [file, seconds] : _lengths) _files_by_stem[stem(file)].push_back(file);
    _ok = true;
}

engine::AudioClipPtr ManifestClipLoader::load(const std::string& name) {
    if (auto it = _lengths.find(name); it != _lengths.end())
        return std::make_shared<engine::AudioClip>(engine::AudioClip{stem(name), it->second});
    const auto files = _files_by_stem.find(name);
    if (files == _files_by_stem.end()) return nullptr;
    if (files->second.size() > 1) {
        engine::log::error("sound manifest: \"" + name + "\" names more than one file (" + files->second[0] + ", " +
                           files->second[1] + ")");
        return nullptr;
    }
    const float seconds = _lengths.at(files->second.front());
    return std::make_shared<engine::AudioClip>(engine::AudioClip{name, seconds});
}

}  // namespace backends
