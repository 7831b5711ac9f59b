#include "engine/resources/resource_path.h"

#include <array>

namespace engine {

std::string_view kind_folder(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Data:
            return "Data";
        case ResourceKind::Sounds:
            return "Sounds";
        case ResourceKind::Textures:
            return "Textures";
        case ResourceKind::Materials:
            return "Materials";
        case ResourceKind::Prefabs:
            return "Prefabs";
    }
    return "";
}

std::span<const std::string_view> kind_extensions(ResourceKind kind) {
    static constexpr std::array<std::string_view, 1> DATA{".json"};
    static constexpr std::array<std::string_view, 2> SOUNDS{".ogg", ".wav"};
    static constexpr std::array<std::string_view, 1> TEXTURES{".png"};
    static constexpr std::array<std::string_view, 1> MATERIALS{".json"};
    switch (kind) {
        case ResourceKind::Data:
            return DATA;
        case ResourceKind::Sounds:
            return SOUNDS;
        case ResourceKind::Textures:
            return TEXTURES;
        case ResourceKind::Materials:
            return MATERIALS;
        case ResourceKind::Prefabs:
            return {};  // templates are registered in code, not files
    }
    return {};
}

bool is_safe_relative_path(std::string_view path) {
    if (path.empty()) return false;
    for (const char c : path)
        if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find('/', start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty() || segment == "..") return false;  // also catches a leading '/'
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace engine
