#pragma once
// DentalTools: the tool tray. It holds every tool, finds them by name, slides in and out with its move
// tween and owns the garbage plate. DentalPlate: where the tweezers drop garbage and the forceps pulled
// teeth, each item at the next placement and drawn above the ones before.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "engine/tween/ease.h"
#include "framework/core/sserializable.h"

class DentalTool;
class STweenMove;

class DentalPlate : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> placements;
    engine::Ease tween_type = engine::Ease::Linear;
    float tween_time = 0.5f;

    int32_t garbage_count() const { return _garbage_count; }
    // Moves `garbage` onto the next placement (one error line and nothing else when the plate is full).
    void add_garbage(engine::Transform& garbage);
    // Destroys everything put on the plate.
    void clear();

    void remap(const engine::CloneMap& map) override;

private:
    int32_t _garbage_count = 0;
    int32_t _sorting_order = 1;
};

class DentalTools : public engine::Component {
public:
    std::vector<engine::Ref<DentalTool>> tools;
    std::vector<engine::Ref<engine::Transform>> tool_placements3;
    std::vector<engine::Ref<engine::Transform>> tool_placements2;
    engine::Ref<DentalPlate> garbage_plate;
    // Its forward run brings the tray on screen, its backward run hides it.
    engine::Ref<STweenMove> tray_tween;
    bool tray_on_screen = false;

    // The first tool whose object name, lower-cased, equals `tool_name` exactly; nullptr when none.
    DentalTool* get_by_name(std::string_view tool_name) const;
    void hide_all();
    void show_tray(std::function<void()> on_complete);
    void hide_tray(bool tween, std::function<void()> on_complete = {});
    void hide_xray();
    void show_garbage_plate(bool f);

    void remap(const engine::CloneMap& map) override;
};
