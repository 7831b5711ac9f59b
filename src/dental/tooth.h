#pragma once
// Tooth: one tooth of a patient. Its sprite has optional child layers by exact name, one per disease or
// repair stage: "Stone" (tartar), "Cavities" with "Prep" (the filling) under it, "Dirt", "Bacteria",
// "GelGoo", "Glow" (the pulsing outline) and "BracesLink". The treatment shows a disease, then calls one
// treatment operation per frame while a tool works on the tooth; each advances a progress in [0, 1] by
// frame time x speed, changes its layer's look to match and records the progress in tool_progress.
#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

class STween;
class DentalTool;

class Tooth : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprite_renderer;
    engine::Ref<engine::GameObject> stone;
    engine::Ref<engine::GameObject> cavities;
    engine::Ref<engine::GameObject> dirt;
    engine::Ref<engine::GameObject> bacteria;
    engine::Ref<engine::GameObject> gel_goo;
    engine::Ref<engine::SpriteRenderer> stone_sprite_renderer;
    engine::Ref<engine::SpriteRenderer> cavities_sprite_renderer;
    engine::Ref<engine::SpriteRenderer> cavities_prep_sprite_renderer;
    engine::Ref<engine::SpriteRenderer> dirt_sprite_renderer;
    engine::Ref<engine::SpriteRenderer> bacteria_sprite_renderer;
    engine::Ref<engine::SpriteRenderer> gel_goo_prep_sprite_renderer;

    float cavities_drill_progress = 0.0f;
    float cavities_prep_progress = 0.0f;
    float uv_progress = 0.0f;
    float dirt_progress = 0.0f;
    float antiseptic_progress = 0.0f;
    float rinse_progress = 0.0f;
    float gel_progress = 0.0f;
    float forceps_progress = 0.0f;
    // Progress of the tool now used on this tooth; the treatment averages it over the tool's teeth.
    float tool_progress = 0.0f;
    engine::Vec3 default_gel_goo_scale;

    bool should_be_rinsed = false;
    bool should_be_gelled = false;
    bool should_be_forcepsed = false;
    bool brace_installed = false;
    // This tooth's veneer (a copy of the tooth the player drags back into place), or empty.
    engine::Ref<engine::GameObject> veneer;
    engine::Ref<engine::GameObject> braces_link;

    // The "Prep" child of the cavity layer; nullptr without either.
    engine::GameObject* cavities_prep() const;

    // Finds the layers among the direct children and hides the disease layers (once per new patient).
    void init();

    // Treatment operations: each advances its progress by frame time x `speed` and returns the new value.
    float treat_stone(float speed);
    float drill_cavities(float speed);
    float treat_cavities_prep(float speed);
    float treat_ultraviolet(float speed);
    float treat_brush(float speed);
    float treat_antiseptic(float speed);
    float rinse(float speed);
    float gel(float speed);
    float forceps(float speed);

    // The pulsing outline on or off (nothing without a "Glow" layer).
    void highlight(bool f);
    // The tooth's material: the ultraviolet one when `f`, else the normal one.
    void enable_uv_view(bool f);
    // The veneer: a copy of this tooth put in the next free slot of the veneer holder `tool`.
    void make_veneer(DentalTool& tool);
    void highlight_veneer();
    void install_veneer();
    // Puts the dragged brace `tool` on this tooth (nothing when it already has one).
    void install_braces(DentalTool& tool);

    void remap(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::SpriteRenderer> _glow_sprite_renderer;
    engine::Ref<engine::GameObject> _glow;
    int32_t _glowing_tween_id = -1;
    // The tooth's own "forceps" tween (it wobbles while pulled), or empty.
    engine::Ref<STween> _forceps_tween;
    engine::Color _dirt_initial_color;
};
