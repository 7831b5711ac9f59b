#include "content/scenes/tutorial_builder.h"

#include "content/scenes/scene_parts.h"
#include "dental/hallway_hint.h"
#include "dental/tool_tutorial.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace content {

namespace {

// Above the tray's tools and a held tool's parts.
constexpr int FINGER_ORDER = 20;

}  // namespace

ToolTutorial* build_tool_tutorial() {
    engine::GameObject* object = node("ToolTutorial", nullptr);
    auto* tutorial = object->add_component<ToolTutorial>();
    engine::GameObject* finger = node("TutorialFinger", &object->transform());
    auto* sprite = finger->add_component<engine::SpriteRenderer>();
    sprite->set_sprite(TUTORIAL_FINGER_SPRITE);
    sprite->set_sorting_layer_name("Tools");
    sprite->set_sorting_order(FINGER_ORDER);
    finger->set_active(false);
    tutorial->tutorial_finger = &finger->transform();
    return tutorial;
}

HallwayHint* build_hallway_hint() {
    engine::GameObject* object = node("HallwayHint", nullptr);
    auto* hint = object->add_component<HallwayHint>();
    engine::GameObject* finger = node("TapFinger", &object->transform());
    // The hallway is seen from further away than the treatment: a finger as big as the swipe hand.
    finger->transform().set_local_scale({2.0f, 2.0f, 1.0f});
    auto* sprite = finger->add_component<engine::SpriteRenderer>();
    sprite->set_sprite(TUTORIAL_FINGER_SPRITE);
    // Over the waiting animals, which stand on "Player" (the one walking to the door on "Front").
    sprite->set_sorting_layer_name("Tools");
    sprite->set_sorting_order(FINGER_ORDER);
    finger->set_active(false);
    hint->tap_finger = &finger->transform();
    return hint;
}

}  // namespace content
