#include "engine/render/quality_settings.h"

#include <algorithm>
#include <cassert>

namespace engine {

void QualitySettings::set_level(int level) { _level = std::clamp(level, 0, level_count() - 1); }

void QualitySettings::set_names(std::vector<std::string> names) {
    assert(!names.empty() && "a quality list needs at least one level");
    _names = std::move(names);
    set_level(_level);
}

}  // namespace engine
