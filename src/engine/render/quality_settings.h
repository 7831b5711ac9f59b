#pragma once
// Graphics quality levels: a list of named levels and the current one. Kept for the window backend and
// for code that adapts to the level; the headless engine renders nothing differently.
#include <string>
#include <vector>

#include "engine/context/engine_key.h"

namespace engine {

class QualitySettings {
public:
    explicit QualitySettings(EngineKey) {}

    const std::vector<std::string>& names() const { return _names; }
    int level_count() const { return static_cast<int>(_names.size()); }
    int level() const { return _level; }
    bool is_highest() const { return _level == level_count() - 1; }
    // Clamped to the known levels.
    void set_level(int level);
    // Replaces the list (at least one name); the current level is clamped into it.
    void set_names(std::vector<std::string> names);

    // Samples per pixel of multi-sample anti-aliasing (1: off).
    int anti_aliasing() const { return _anti_aliasing; }
    void set_anti_aliasing(int samples) { _anti_aliasing = samples < 1 ? 1 : samples; }

private:
    std::vector<std::string> _names = {"Low", "Medium", "High"};
    int _level = 2;
    int _anti_aliasing = 1;
};

// The engine context's settings: "Low", "Medium", "High", at the highest.
QualitySettings& quality_settings();

}  // namespace engine
