#include "content/effects/effect_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/particle_system_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/effects/seffect.h"
#include "presentation/utils/cu.h"

namespace content {

namespace {

struct Burst {
    const char* name;
    engine::Color color;
    int min_count;
    int max_count;
    engine::ValueRange lifetime;
    engine::ValueRange size;
};

struct EffectRecipe {
    std::string_view path;
    const char* name;
    float lifetime;      // seconds before the copy goes back to its pool
    int populate_count;  // copies made when the pool is created
    int max_count;       // most copies at once
    engine::Vec3 spread;
    std::vector<Burst> bursts;
};

// Effects draw over everything else in the world: the patient, the tray and a held tool.
constexpr const char* EFFECTS_LAYER = "Tools";
constexpr int EFFECTS_ORDER = 32000;

// Confetti colours: saturated and light, so every piece stands out against the surgery's walls, the
// patients' fur and the white of the teeth.
constexpr engine::Color RED{1.0f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color YELLOW{1.0f, 0.86f, 0.1f, 1.0f};
constexpr engine::Color BLUE{0.15f, 0.55f, 1.0f, 1.0f};
constexpr engine::Color GREEN{0.2f, 0.88f, 0.35f, 1.0f};
constexpr engine::Color PINK{1.0f, 0.4f, 0.85f, 1.0f};

std::unique_ptr<engine::GameObject> build_effect(const EffectRecipe& recipe) {
    auto root = engine::GameObject::create_detached(recipe.name);
    auto* effect = root->add_component<Vesper::SEffect>();
    effect->prefab_id = CU::hash(recipe.path);
    effect->destroy_in_seconds = recipe.lifetime;
    effect->populate_count = recipe.populate_count;
    effect->max_count = recipe.max_count;
    for (const Burst& burst : recipe.bursts) {
        engine::GameObject* child = engine::GameObject::create(burst.name, &root->transform());
        auto* particles = child->add_component<engine::ParticleSystem>();
        particles->set_looping(false);
        particles->set_play_on_awake(true);
        particles->set_duration(recipe.lifetime);
        particles->set_start_lifetime(burst.lifetime);
        particles->set_start_size(burst.size);
        particles->set_start_color(burst.color);
        particles->set_rate_over_time_multiplier(0.0f);
        particles->set_bursts({{0.0f, burst.min_count, burst.max_count}});
        particles->set_max_particles(burst.max_count);
        particles->set_shape_scale(recipe.spread);
        auto* renderer = child->add_component<engine::ParticleSystemRenderer>();
        renderer->set_sorting_layer_name(EFFECTS_LAYER);
        renderer->set_sorting_order(EFFECTS_ORDER);
    }
    return root;
}

const std::vector<EffectRecipe>& effect_recipes() {
    static const std::vector<EffectRecipe> recipes{
        // Pieces of about a quarter to a third of a tooth's width (20 to 30 pixels a side at 1280 x 720
        // in the treatment's close view, big enough to see at arm's length on a phone), thrown about a
        // mouth's width around the finished tooth or tool.
        {SMALL_CONFETTI_PATH,
         "VictoryConfetti",
         1.8f,
         4,
         8,
         {1.6f, 1.6f, 1.0f},
         {{"ConfettiRed", RED, 6, 8, {1.1f, 1.6f}, {0.28f, 0.42f}},
          {"ConfettiYellow", YELLOW, 6, 8, {1.1f, 1.6f}, {0.28f, 0.42f}},
          {"ConfettiBlue", BLUE, 6, 8, {1.1f, 1.6f}, {0.28f, 0.42f}},
          {"ConfettiGreen", GREEN, 4, 6, {1.1f, 1.6f}, {0.28f, 0.42f}}}},
        // Across most of the screen above the patient.
        {BIG_CONFETTI_PATH,
         "VictoryConfettiBig",
         3.0f,
         1,
         2,
         {12.0f, 2.5f, 1.0f},
         {{"ConfettiRed", RED, 24, 32, {2.0f, 3.0f}, {0.32f, 0.5f}},
          {"ConfettiYellow", YELLOW, 24, 32, {2.0f, 3.0f}, {0.32f, 0.5f}},
          {"ConfettiGreen", GREEN, 24, 32, {2.0f, 3.0f}, {0.32f, 0.5f}},
          {"ConfettiBlue", BLUE, 24, 32, {2.0f, 3.0f}, {0.32f, 0.5f}},
          {"ConfettiPink", PINK, 16, 24, {2.0f, 3.0f}, {0.32f, 0.5f}}}},
        {STONE_SPLINTERS_PATH,
         "StoneSplinters",
         0.6f,
         6,
         12,
         {0.3f, 0.3f, 0.3f},
         {{"Splinters", {0.93f, 0.9f, 0.78f, 1.0f}, 4, 7, {0.3f, 0.5f}, {0.04f, 0.09f}},
          {"Dust", {0.85f, 0.82f, 0.72f, 0.6f}, 2, 3, {0.4f, 0.6f}, {0.12f, 0.2f}}}},
    };
    return recipes;
}

}  // namespace

void register_effect_templates() {
    for (const EffectRecipe& recipe : effect_recipes())
        engine::resources().register_template(std::string(recipe.path), [&recipe] { return build_effect(recipe); });
}

}  // namespace content
