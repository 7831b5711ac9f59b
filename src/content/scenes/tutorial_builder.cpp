#include "content/scenes/tutorial_builder.h"

#include "content/scenes/scene_parts.h"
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

}  // namespace content
