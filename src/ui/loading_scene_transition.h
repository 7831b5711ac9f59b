#pragma once
// LoadingSceneTransition: changes from the current scene to another through the loading scene, loading
// in the background, and keeps itself alive across both scene changes until the target is in place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace engine {
struct SceneLoad;
}

class LoadingSceneTransition : public engine::Component {
public:
    // The transition template in the packaged resources, and the loading scene's name.
    static constexpr const char* SCENE_TRANSITION = "SceneTransition";
    static constexpr const char* LoadingScene = "LoadingScene";
    // True from the start of a transition until its target scene has loaded (the transition object
    // itself keeps the flag, so nothing outlives the scenes).
    static bool SceneTransitionActive();

    // Uses the transition object already in the scene, else one made from the "SceneTransition"
    // template; does nothing when there is neither. Then Init() and LoadScene(scene_name) on it.
    static void LoadSceneWithTransition(const std::string& scene_name);

    // Marks the transition object to survive scene changes.
    void Init();
    // Shows the loading scene at once, loads it again in the background, then the target in the
    // background, and destroys the transition object once the target is in place.
    void LoadScene(const std::string& scene_name);
    // Starts loading `scene_name` in the background and runs `on_complete` on the first frame that
    // sees it finished.
    void LoadYourAsyncScene(const std::string& scene_name, std::function<void()> on_complete);

protected:
    void update() override;

private:
    struct Waiting {
        std::shared_ptr<const engine::SceneLoad> load;
        std::function<void()> on_complete;
    };
    std::vector<Waiting> _waiting;
    bool _active = false;
};
