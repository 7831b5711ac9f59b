#include "engine/ui/interface_input.h"

#include <algorithm>

#include "engine/input/fingers.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

bool contains(const GameObject& object, Vec2 screen_point) {
    const auto* rt = object.get_component<RectTransform>();
    if (!rt) return false;
    const Vec3 local = object.transform().inverse_transform_point({screen_point.x, screen_point.y, 0.0f});
    return rt->rect().contains(local.xy());
}

// Hits below `object` in draw order (back to front).
void collect(GameObject& object, Vec2 p, std::vector<Graphic*>& out) {
    if (!object.active_in_hierarchy()) return;
    bool inside = false, tested = false;
    for (const auto& c : object.components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->is_active_and_enabled() || !g->raycast_target()) continue;
        if (!tested) {
            inside = contains(object, p);
            tested = true;
        }
        if (inside) out.push_back(g);
    }
    for (const auto& child : object.children()) collect(*child, p, out);
}

}  // namespace

std::vector<Canvas*> InterfaceInput::canvases_back_to_front() {
    std::vector<Canvas*> out;
    for (const auto& ref : _canvases)
        if (Canvas* c = ref.get(); c && c->is_active_and_enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sorting_order() < b->sorting_order(); });
    return out;
}

std::vector<Graphic*> InterfaceInput::hits_at(Vec2 p) {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : canvases_back_to_front()) {
        canvas->refresh();
        collect(canvas->game_object(), p, hits);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::optional<Vec2> InterfaceInput::screen_center(const GameObject& object) {
    const auto* rt = object.get_component<RectTransform>();
    Canvas* canvas = object.get_component_in_parent<Canvas>();
    if (!rt || !canvas || !canvas->is_active_and_enabled()) return std::nullopt;
    canvas->refresh();
    const Vec2 c = rt->rect().center();
    return object.transform().transform_point({c.x, c.y, 0.0f}).xy();
}

Button* InterfaceInput::button_at(Vec2 p) {
    const std::vector<Graphic*> hits = hits_at(p);
    if (hits.empty()) return nullptr;
    // The front-most element takes the finger, for itself or for the button it belongs to.
    Button* b = hits.front()->game_object().get_component_in_parent<Button>();
    return b && b->is_active_and_enabled() && b->interactable() ? b : nullptr;
}

void InterfaceInput::finger_down(const Finger& finger) {
    if (Button* b = button_at(finger.screen_position))
        _pressed[finger.index] = b;
    else
        _pressed.erase(finger.index);
}

void InterfaceInput::finger_up(const Finger& finger) {
    const auto it = _pressed.find(finger.index);
    if (it == _pressed.end()) return;
    Ref<Button> pressed = it->second;
    _pressed.erase(it);
    if (!pressed || finger.max_travel > Fingers::TAP_TRAVEL) return;
    if (button_at(finger.screen_position) == pressed.get()) pressed->click();
}

void InterfaceInput::canvas_enabled(Canvas& canvas) {
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r; });
    _canvases.emplace_back(&canvas);
    if (!_subscribed) {
        _subscribed = true;
        fingers().set_interface_test([this](Vec2 p) { return is_over_interface(p); });
        fingers().on_finger_down().add([this](const Finger& f) { finger_down(f); });
        fingers().on_finger_up().add([this](const Finger& f) { finger_up(f); });
    }
}

void InterfaceInput::canvas_disabled(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

}  // namespace engine
