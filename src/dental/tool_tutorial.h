#pragma once
// ToolTutorial: the pointing finger that shows a young player what to do next. It slides from the tool
// the treatment asks for to the place where that tool must go, twice, and hides again.
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"

class Treatment;

class ToolTutorial : public engine::Component {
public:
    // Seconds one slide of the finger takes; it slides twice.
    static constexpr float MOVE_SECONDS = 1.25f;
    static constexpr int MOVE_COUNT = 2;

    // The finger sprite; hidden while idle.
    engine::Ref<engine::Transform> tutorial_finger;
    // Game time of the last showing; minus infinity before the first.
    float last_show_time = -std::numeric_limits<float>::infinity();

    // With `f`, restarts the finger's slide from the asked tool to where it goes; without, hides it at
    // once. Nothing is shown while the asked tool is in hand or no entry asks for a tool.
    void show(bool f);

    // How often the finger was shown for each tool, by the procedure's tool name.
    const std::map<std::string, int32_t>& shown_counts() const { return _shown_counts; }
    bool pointing() const { return _tutorial_tween_id != -1; }

    void remap(const engine::CloneMap& map) override;

private:
    // Where the finger must go for the treatment's current entry.
    engine::Vec3 target_of(const Treatment& treatment) const;
    void hide_finger();

    int32_t _tutorial_tween_id = -1;
    std::map<std::string, int32_t> _shown_counts;
};
