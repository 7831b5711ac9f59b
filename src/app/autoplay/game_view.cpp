#include "app/autoplay/game_view.h"

#include <cmath>

#include "dental/dental_tool.h"
#include "dental/treatment.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/physics/collider_2d.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/interface_input.h"
#include "ui/play_window.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace app::autoplay {

std::optional<Vesper::World::GameState> game_state() {
    const std::shared_ptr<Vesper::World::RuntimeData> runtime = Vesper::World::WorldSystem::runtime();
    if (!runtime) return std::nullopt;
    return runtime->state;
}

const Treatment* scene_treatment() {
    if (const Vesper::World::WorldAuthoring* world = Vesper::World::WorldAuthoring::i())
        if (const Treatment* treatment = world->treatment.get()) return treatment;
    return engine::scenes().find_first_object_of_type<Treatment>();
}

const PlayWindow* play_window() {
    // The world's own reference first: looking through the whole scene every frame would cost more than
    // the bot's decision itself.
    if (const Vesper::World::WorldAuthoring* world = Vesper::World::WorldAuthoring::i())
        if (const PlayWindow* window = world->play_window.get()) return window;
    return engine::scenes().find_first_object_of_type<PlayWindow>(true);
}

const engine::Collider2D* find_collider(const engine::GameObject& object, uint32_t mask) {
    std::vector<engine::Collider2D*> colliders;
    object.get_components_in_children(colliders);
    for (const engine::Collider2D* collider : colliders) {
        if (!collider->is_active_and_enabled()) continue;
        const int layer = collider->game_object().layer();
        if (mask == 0 || (layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0)) return collider;
    }
    return nullptr;
}

engine::Vec3 collider_point(const engine::Collider2D& collider) {
    const engine::Vec2 offset = collider.offset();
    return collider.game_object().transform().transform_point({offset.x, offset.y, 0.0f});
}

engine::Vec3 touch_point(const engine::GameObject& object, uint32_t mask) {
    if (const engine::Collider2D* collider = find_collider(object, mask)) return collider_point(*collider);
    return object.transform().position();
}

std::vector<const DentalTool*> tools_of_type(int32_t type) {
    std::vector<const DentalTool*> out;
    engine::scenes().for_each_root([&](engine::GameObject& root) {
        std::vector<DentalTool*> tools;
        root.get_components_in_children(tools);
        for (const DentalTool* tool : tools)
            if (static_cast<int32_t>(tool->tool_type) == type) out.push_back(tool);
    });
    return out;
}

std::optional<engine::Vec2> screen_point(engine::Vec3 world) {
    const engine::Ref<engine::Camera> camera = engine::cameras().main();
    if (!camera) return std::nullopt;
    return engine::screen().to_top_left(camera->world_to_screen_point(world).xy());
}

std::optional<engine::Vec2> interface_point(const engine::GameObject& element) {
    if (!element.active_in_hierarchy()) return std::nullopt;
    const std::optional<engine::Vec2> centre = engine::interface_input().screen_center(element);
    if (!centre) return std::nullopt;
    return engine::screen().to_top_left(*centre);
}

std::optional<engine::Vec2> pixels_per_unit(engine::Vec3 world) {
    const std::optional<engine::Vec2> origin = screen_point(world);
    const std::optional<engine::Vec2> along_x = screen_point(world + engine::Vec3{1.0f, 0.0f, 0.0f});
    const std::optional<engine::Vec2> along_y = screen_point(world + engine::Vec3{0.0f, 1.0f, 0.0f});
    if (!origin || !along_x || !along_y) return std::nullopt;
    const engine::Vec2 per{along_x->x - origin->x, along_y->y - origin->y};
    if (!std::isfinite(per.x) || !std::isfinite(per.y) || per.x == 0.0f || per.y == 0.0f) return std::nullopt;
    return per;
}

}  // namespace app::autoplay
