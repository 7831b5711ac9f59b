#include "dental/detail/model_support.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "dental/treatment.h"
#include "engine/core/log.h"
#include "framework/context/typed_slots.h"
#include "framework/resources/resource_factory.h"
#include "world/s.h"
#include "world/world_authoring.h"

namespace dental_detail {
namespace {

// Paths already reported missing, kept with the framework context so each is logged once per game.
struct MissingMaterials {
    std::set<std::string> paths;
};

}  // namespace

engine::Color lerp_color(engine::Color a, engine::Color b, float t) {
    return engine::Color::lerp_unclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

engine::Vec3 lerp_clamped(engine::Vec3 a, engine::Vec3 b, float t) {
    return engine::Vec3::lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

engine::Vec3 move_straight_towards(engine::Vec3 current, engine::Vec3 target, float max_distance) {
    const engine::Vec3 to_target = target - current;
    const float distance = to_target.length();
    if (distance <= max_distance || distance == 0.0f) return target;
    return current + to_target * (max_distance / distance);
}

Treatment* current_treatment() {
    Vesper::World::WorldAuthoring* world = Vesper::World::S::world();
    return world ? world->treatment.get() : nullptr;
}

std::shared_ptr<engine::Material> tooth_material(const std::string& path) {
    constexpr std::string_view prefix = "Materials/";
    std::string name = path;
    if (std::string_view(name).starts_with(prefix)) name.erase(0, prefix.size());
    std::shared_ptr<engine::Material> material = name.empty() ? nullptr : Vesper::ResourceFactory::GetMaterial(name);
    if (!material && Vesper::framework_slots().get<MissingMaterials>().paths.insert(path).second)
        engine::log::error("Tooth material \"" + path + "\" not found; the teeth keep the material they have");
    return material;
}

}  // namespace dental_detail
