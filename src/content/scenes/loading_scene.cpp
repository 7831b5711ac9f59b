#include "content/scenes/loading_scene.h"

#include "content/scenes/scene_parts.h"
#include "engine/camera/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "ui/ui_texts.h"

namespace content {

void build_loading_scene(engine::Scene& /*scene*/) {
    auto* camera = node("Main Camera", nullptr, {0.0f, 0.0f, -10.0f})->add_component<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographic_size(6.71f);
    camera->set_tagged_main(true);

    engine::GameObject* root = engine::GameObject::create("LoadingWindow");
    auto* canvas = root->add_component<engine::Canvas>();
    canvas->set_reference_resolution({1280.0f, 720.0f});
    auto* background = full_panel("Background", root->transform())->add_component<engine::Image>();
    background->set_sprite("UI/loading_background");
    background->set_raycast_target(false);
    label("Title", root->transform(), {0.0f, 60.0f}, {800.0f, 120.0f}, "Fangwick", 72);
    label("Loading", root->transform(), {0.0f, -80.0f}, {600.0f, 80.0f},
          Vesper::World::UITexts::text("LoadingWindow.Loading"), 36);
}

}  // namespace content
