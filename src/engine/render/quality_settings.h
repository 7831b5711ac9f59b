#pragma once
// Graphics quality levels: a list of named levels and the current one. Kept for the window backend and
// for code that adapts to the level; the headless engine renders nothing differently.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    QualitySettings();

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

    void reset();

private:
    std::vector<std::string> _names;
    int _level = 0;
    int _anti_aliasing = 1;
};

// The process-wide settings; an engine reset restores the defaults.
QualitySettings& quality_settings();

}  // namespace engine
