#pragma once
// Scenes: named sets of top-level objects, built by registered builder functions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
    int root_count() const { return static_cast<int>(_roots.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class Destroyer;
    friend class Cloner;
    void adopt_root(std::unique_ptr<GameObject> object, int index = -1);
    std::unique_ptr<GameObject> release_root(GameObject* object);
    // Runs every component's teardown hooks, then frees every object.
    void unload();

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// Progress of a background scene load.
struct SceneLoad {
    std::string scene;
    bool done = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void register_builder(std::string name, Builder builder);
    bool has_builder(std::string_view name) const;

    // Replaces the active scene with a fresh build of `name`. Inside a frame the switch happens at the
    // frame's end (objects must not vanish under a running update pass); outside a frame, at once.
    // Returns false (and logs) when no builder has that name.
    bool load(std::string_view name);
    // Builds `name` at the end of the next frame (asked for inside a frame: not that frame's end); the
    // returned record says when it is done.
    std::shared_ptr<const SceneLoad> load_async(std::string_view name);
    bool reload_active();

    Scene& active();
    // The scene of objects kept across scene loads.
    Scene& persistent() { return _persistent; }
    void keep_across_loads(GameObject& root);

    // Visits the active scene's roots, then the persistent scene's.
    void for_each_root(const std::function<void(GameObject&)>& visit);
    // First object by name (anywhere, depth first) or by path "root/child/..." (from a root); active only.
    GameObject* find(std::string_view name_or_path);
    template <class T>
    T* find_first_object_of_type(bool include_inactive = false);

    // Called by the frame loop at the end of a frame.
    void run_pending_loads();
    // Tears down every scene (tests and shutdown).
    void unload_all();

private:
    void load_now(const std::string& name);

    std::vector<std::pair<std::string, Builder>> _builders;
    std::unique_ptr<Scene> _active = std::make_unique<Scene>("");
    Scene _persistent{"KeptAcrossLoads"};
    std::string _pending_load;
    struct AsyncLoad {
        std::shared_ptr<SceneLoad> progress;
        int64_t asked_in_frame;  // the clock's frame count when it was asked for
    };
    std::vector<AsyncLoad> _async_loads;
};

SceneManager& scenes();

// Deep copy of `original` (a template or a live object) with references inside the tree pointing into the
// copy; the copy's name gets "(Clone)" appended. Placed under `parent` (keeping the original's local
// placement) or at the top level of the active scene.
GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

// Deferred destroy: inactive at once, freed in one flush at the end of the frame.
void destroy(GameObject* object);
void destroy(Component* component);
// Frees at once (with its hooks). Safe during an update pass.
void destroy_immediate(GameObject* object);
void destroy_immediate(Component* component);

template <class T>
T* SceneManager::find_first_object_of_type(bool include_inactive) {
    T* found = nullptr;
    auto search = [&](Scene& scene) {
        for (const auto& root : scene.roots()) {
            if (found) return;
            found = root->get_component_in_children<T>(include_inactive);
        }
    };
    search(active());
    if (!found) search(_persistent);
    return found;
}

}  // namespace engine
