#include "ui/loading_scene_transition.h"

#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_factory.h"

void LoadingSceneTransition::LoadSceneWithTransition(const std::string& scene_name) {
    LoadingSceneTransition* transition = engine::scenes().find_first_object_of_type<LoadingSceneTransition>();
    if (!transition) {
        const engine::GameObject* prefab = Vesper::ResourceFactory::get_prefab(SCENE_TRANSITION);
        if (!prefab) return;
        transition = engine::instantiate(*prefab)->get_component<LoadingSceneTransition>();
        if (!transition) return;
    }
    transition->Init();
    transition->LoadScene(scene_name);
}

bool LoadingSceneTransition::SceneTransitionActive() {
    const LoadingSceneTransition* transition = engine::scenes().find_first_object_of_type<LoadingSceneTransition>();
    return transition && transition->_active;
}

void LoadingSceneTransition::Init() { engine::scenes().keep_across_loads(game_object()); }

void LoadingSceneTransition::LoadScene(const std::string& scene_name) {
    _active = true;
    engine::scenes().load(LoadingScene);
    LoadYourAsyncScene(LoadingScene, engine::if_alive(this, [scene_name](LoadingSceneTransition& t) {
                           t.LoadYourAsyncScene(scene_name, engine::if_alive(&t, [](LoadingSceneTransition& done) {
                                                    done._active = false;
                                                    engine::destroy(&done.game_object());
                                                }));
                       }));
}

void LoadingSceneTransition::LoadYourAsyncScene(const std::string& scene_name, std::function<void()> on_complete) {
    _waiting.push_back({engine::scenes().load_async(scene_name), std::move(on_complete)});
}

void LoadingSceneTransition::update() {
    // A completion may start the next background load (appending) or destroy this object.
    std::vector<Waiting> due;
    std::erase_if(_waiting, [&](Waiting& w) {
        if (!w.load->done) return false;
        due.push_back(std::move(w));
        return true;
    });
    for (Waiting& w : due) w.on_complete();
}
