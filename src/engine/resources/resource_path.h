#pragma once
// Asset kinds and the rule for paths inside the application package.
#include <span>
#include <string_view>

namespace engine {

// What an asset is; each kind has its top folder under resources/ and the file extensions it loads.
enum class ResourceKind { Data, Sounds, Textures, Materials, Prefabs };

// "Data", "Sounds", "Textures", "Materials", "Prefabs".
std::string_view kind_folder(ResourceKind kind);
// The extensions a name without one is completed with, in the order tried (".ogg", ".wav" for Sounds).
std::span<const std::string_view> kind_extensions(ResourceKind kind);

// True when `path` names something inside a folder: relative ("Sounds/tap"), '/'-separated, no ".." or
// empty segments, no backslash, colon (drive letters, URIs) or control characters. The empty path is not.
bool is_safe_relative_path(std::string_view path);

}  // namespace engine
