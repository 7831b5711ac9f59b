#include "engine/render/quality_settings.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/frame_loop.h"

namespace engine {

QualitySettings::QualitySettings() { reset(); }

void QualitySettings::set_level(int level) { _level = std::clamp(level, 0, level_count() - 1); }

void QualitySettings::set_names(std::vector<std::string> names) {
    assert(!names.empty() && "a quality list needs at least one level");
    _names = std::move(names);
    set_level(_level);
}

void QualitySettings::reset() {
    _names = {"Low", "Medium", "High"};
    _level = level_count() - 1;
    _anti_aliasing = 1;
}

QualitySettings& quality_settings() {
    static QualitySettings* settings = [] {
        static QualitySettings s;
        frame_loop().add_reset_hook([] { s.reset(); });
        return &s;
    }();
    return *settings;
}

}  // namespace engine
