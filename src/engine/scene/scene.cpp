#include "engine/scene/scene.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"

namespace engine {

Scene::~Scene() { unload(); }

void Scene::adopt_root(std::unique_ptr<GameObject> object, int index) {
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(std::move(object));
    else
        _roots.insert(_roots.begin() + index, std::move(object));
}

std::unique_ptr<GameObject> Scene::release_root(GameObject* object) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it)
        if (it->get() == object) {
            std::unique_ptr<GameObject> owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    return nullptr;
}

void Scene::unload() {
    // Hooks first, on a complete scene, so an on_destroy may still look at its neighbours.
    // A hook may free other roots at once: walk a snapshot and visit those still here.
    std::vector<Ref<GameObject>> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.emplace_back(root.get());
    for (const Ref<GameObject>& root : roots)
        if (root && root->scene() == this) root->run_destroy_hooks();
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(_roots);
    _roots.clear();
    doomed.clear();
}

void SceneManager::register_builder(std::string name, Builder builder) {
    for (auto& [n, b] : _builders)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    _builders.emplace_back(std::move(name), std::move(builder));
}

bool SceneManager::has_builder(std::string_view name) const {
    for (const auto& entry : _builders)
        if (entry.first == name) return true;
    return false;
}

bool SceneManager::load(std::string_view name) {
    if (!has_builder(name)) {
        log::error("Scene not found: " + std::string(name));
        return false;
    }
    if (frame_loop().in_frame())
        _pending_load = std::string(name);
    else
        load_now(std::string(name));
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::load_async(std::string_view name) {
    auto progress = std::make_shared<SceneLoad>();
    progress->scene = std::string(name);
    if (!has_builder(name)) {
        log::error("Scene not found: " + std::string(name));
        progress->done = true;
        return progress;
    }
    _async_loads.push_back({progress, clock().frame_count()});
    return progress;
}

bool SceneManager::reload_active() { return load(_active->name()); }

Scene& SceneManager::active() { return *_active; }

void SceneManager::keep_across_loads(GameObject& root) {
    if (root.parent() || root.scene() != _active.get()) return;
    auto owned = _active->release_root(&root);
    if (!owned) return;
    _persistent.adopt_root(std::move(owned));
    root.set_scene_recursive(&_persistent);
}

void SceneManager::for_each_root(const std::function<void(GameObject&)>& visit) {
    for (size_t i = 0; i < _active->_roots.size(); ++i) visit(*_active->_roots[i]);
    for (size_t i = 0; i < _persistent._roots.size(); ++i) visit(*_persistent._roots[i]);
}

namespace {
GameObject* find_by_name(GameObject& o, std::string_view name) {
    if (!o.active_in_hierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const auto& child : o.children())
        if (GameObject* found = find_by_name(*child, name)) return found;
    return nullptr;
}
}  // namespace

GameObject* SceneManager::find(std::string_view path) {
    GameObject* found = nullptr;
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for_each_root([&](GameObject& root) {
            if (!found) found = find_by_name(root, path);
        });
        return found;
    }
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    for_each_root([&](GameObject& root) {
        if (found || root.name() != head || !root.active_in_hierarchy()) return;
        Transform* t = root.transform().find(rest);
        if (t && t->game_object().active_in_hierarchy()) found = &t->game_object();
    });
    return found;
}

void SceneManager::load_now(const std::string& name) {
    Builder builder;
    for (auto& [n, b] : _builders)
        if (n == name) builder = b;
    _active->unload();
    _active = std::make_unique<Scene>(name);
    builder(*_active);
}

void SceneManager::run_pending_loads() {
    if (!_pending_load.empty()) {
        std::string name = std::move(_pending_load);
        _pending_load.clear();
        load_now(name);
    }
    // A background load is built at the end of the frame after the one it was asked for in (outside a
    // frame: of the next frame), never in the frame that asked.
    const int64_t frame = clock().frame_count();
    std::vector<std::shared_ptr<SceneLoad>> due;
    std::erase_if(_async_loads, [&](const AsyncLoad& l) {
        if (l.asked_in_frame >= frame) return false;
        due.push_back(l.progress);
        return true;
    });
    for (auto& l : due) {
        load_now(l->scene);
        l->done = true;
    }
}

void SceneManager::unload_all() {
    _pending_load.clear();
    _async_loads.clear();
    _active->unload();
    _active = std::make_unique<Scene>("");
    _persistent.unload();
}

SceneManager& scenes() {
    static SceneManager manager;
    return manager;
}

}  // namespace engine
