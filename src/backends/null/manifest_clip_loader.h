#pragma once
// Clips for the headless mixer: their lengths come from a manifest beside the sounds, a JSON object of
// file name to seconds ({"door.wav": 1.25}). A clip is found by its file name, or by the name without
// extension when exactly one file has that stem.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"

namespace backends {

class ManifestClipLoader final : public engine::AudioClipLoader {
public:
    // Reads the manifest at once; a missing or malformed file (or entry) is logged with its name.
    explicit ManifestClipLoader(const std::string& manifest_path);
    // The same from manifest text already in memory; `source` names it in log lines.
    static ManifestClipLoader from_text(const std::string& text, const std::string& source);

    engine::AudioClipPtr load(const std::string& name) override;
    bool ok() const { return _ok; }
    size_t size() const { return _lengths.size(); }
    // Seconds by file name.
    const std::map<std::string, float>& lengths() const { return _lengths; }

private:
    ManifestClipLoader() = default;
    void read(const std::string& text, const std::string& source);

    std::map<std::string, float> _lengths;
    // File names by their stem, in file-name order: looked up for every clip a name without extension asks for.
    std::map<std::string, std::vector<std::string>, std::less<>> _files_by_stem;
    bool _ok = false;
};

}  // namespace backends
