#include "content/scenes/game_content.h"

#include "content/effects/effect_templates.h"
#include "content/scenes/contact_sheet_scene.h"
#include "content/scenes/game_scene.h"
#include "content/scenes/loading_scene.h"
#include "content/templates/templates.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "presentation/audio/sfx_template.h"
#include "ui/loading_scene_transition.h"
#include "world/world_registration.h"

namespace content {

namespace {

// The object that carries a scene change through the loading scene.
std::unique_ptr<engine::GameObject> build_scene_transition() {
    auto root = engine::GameObject::create_detached(LoadingSceneTransition::SCENE_TRANSITION);
    root->add_component<LoadingSceneTransition>();
    return root;
}

}  // namespace

void register_game_content() {
    Vesper::World::WorldRegistration::register_with_framework();
    if (!engine::resources().has_template(HALLWAY_BLOCK_PATH)) register_templates();
    if (!engine::resources().has_template(SFX_TEMPLATE_PATH)) register_sfx_template();
    if (!engine::resources().has_template(SMALL_CONFETTI_PATH)) register_effect_templates();
    if (!engine::resources().has_template(SCENE_TRANSITION_PATH))
        engine::resources().register_template(SCENE_TRANSITION_PATH, build_scene_transition);
    engine::SceneManager& scenes = engine::scenes();
    if (!scenes.has_builder(GAME_SCENE)) scenes.register_builder(GAME_SCENE, build_game_scene);
    if (!scenes.has_builder(LOADING_SCENE)) scenes.register_builder(LOADING_SCENE, build_loading_scene);
    if (!scenes.has_builder(CONTACT_SHEET_SCENE))
        scenes.register_builder(CONTACT_SHEET_SCENE, build_contact_sheet_scene);
}

}  // namespace content
