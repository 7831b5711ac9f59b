// Destroy (deferred and immediate) and instantiate.
#include "engine/context/engine_context.h"
#include "engine/core/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/scene.h"

namespace engine {

class Destroyer {
public:
    static std::vector<Handle>& pending() { return EngineContext::current().destroy_queue(); }

    static void request(GameObject& o) {
        if (o._destroy_requested) return;
        o._destroy_requested = true;
        o.refresh_hierarchy();
        pending().push_back(o.handle());
    }
    static void request(Component& c) {
        if (c._destroy_requested) return;
        c._destroy_requested = true;
        c.refresh_live_state();
        pending().push_back(c.handle());
    }

    // Frees at once, unless another teardown is running: a hook that frees an ancestor of the object being
    // torn down (or any object) would pull it out from under that teardown, so the free waits until the
    // outermost teardown has returned.
    static void free_now(GameObject& o) {
        // Its own destroy hooks asked for it again: whoever started them frees it once they are done.
        if (o._tearing_down) return;
        if (defer(o.handle())) {
            o._destroy_requested = true;
            return;
        }
        {
            Teardown teardown;
            o._destroy_requested = true;
            o.run_destroy_hooks();
            std::unique_ptr<GameObject> owned;
            if (o._parent)
                owned = o._parent->release_child(&o);
            else if (o._scene)
                owned = o._scene->release_root(&o);
            // A detached template root has an outside owner; only its hooks could run.
        }
        free_deferred();
    }
    static void free_now(Component& c) {
        c._destroy_requested = true;
        if (defer(c.handle())) return;
        {
            Teardown teardown;
            c.run_destroy();
            c.game_object().remove_component(&c);
        }
        free_deferred();
    }

    static void flush() {
        auto& list = pending();
        if (EngineContext::current().teardown_depth() > 0) return;  // flushed again after that teardown
        while (!list.empty()) {
            std::vector<Handle> batch = std::move(list);
            list.clear();
            for (Handle h : batch) {
                Object* o = ObjectTable::lookup(h);
                if (!o) continue;
                if (auto* go = dynamic_cast<GameObject*>(o))
                    free_now(*go);
                else if (auto* c = dynamic_cast<Component*>(o))
                    free_now(*c);
            }
        }
    }

private:
    // Marks a teardown running for as long as it lives.
    struct Teardown {
        Teardown() { ++EngineContext::current().teardown_depth(); }
        ~Teardown() { --EngineContext::current().teardown_depth(); }
        Teardown(const Teardown&) = delete;
        Teardown& operator=(const Teardown&) = delete;
    };

    // Whether a teardown is running; the object is then freed after it.
    static bool defer(Handle h) {
        EngineContext& e = EngineContext::current();
        if (e.teardown_depth() == 0) return false;
        e.frees_after_teardown().push_back(h);
        return true;
    }

    // Frees, in the order asked, what teardowns asked for; each may ask for more.
    static void free_deferred() {
        auto& list = EngineContext::current().frees_after_teardown();
        while (!list.empty()) {
            const Handle h = list.front();
            list.erase(list.begin());
            Object* o = ObjectTable::lookup(h);
            if (auto* go = dynamic_cast<GameObject*>(o))
                free_now(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                free_now(*c);
        }
    }
};

void destroy(GameObject* object) {
    if (object) Destroyer::request(*object);
}

void destroy(Component* component) {
    if (!component) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        destroy(&t->game_object());
        return;
    }
    Destroyer::request(*component);
}

void destroy_immediate(GameObject* object) {
    if (object) Destroyer::free_now(*object);
}

void destroy_immediate(Component* component) {
    if (!component) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        destroy_immediate(&t->game_object());
        return;
    }
    Destroyer::free_now(*component);
}

void flush_destroyed() { Destroyer::flush(); }

class Cloner {
public:
    static std::unique_ptr<GameObject> copy_tree(const GameObject& original, CloneMap& map) {
        std::unique_ptr<GameObject> copy(new GameObject(original._name));
        copy->_layer = original._layer;
        copy->_active_self = original._active_self;
        Transform& t = *copy->_transform;
        t.set_local_position(original._transform->local_position());
        t.set_local_rotation(original._transform->local_rotation());
        t.set_local_scale(original._transform->local_scale());
        map.add(original.handle(), copy->handle());
        map.add(original._transform->handle(), t.handle());
        for (size_t i = 1; i < original._components.size(); ++i) {
            const Component& c = *original._components[i];
            if (c.destroy_requested()) continue;
            auto cloner = original._cloners[i];
            if (!cloner) {
                log::error("Component of " + original._name + " cannot be copied; left out of the copy");
                continue;
            }
            std::unique_ptr<Component> cc = cloner(c);
            cc->_game_object = copy.get();
            map.add(c.handle(), cc->handle());
            copy->_components.push_back(std::move(cc));
            copy->_cloners.push_back(cloner);
        }
        for (const auto& child : original._children) {
            if (child->destroy_requested()) continue;
            std::unique_ptr<GameObject> kid = copy_tree(*child, map);
            kid->_parent = copy.get();
            copy->_children.push_back(std::move(kid));
        }
        return copy;
    }

    static void remap_tree(GameObject& o, const CloneMap& map) {
        for (auto& c : o._components) c->remap(map);
        for (auto& child : o._children) remap_tree(*child, map);
    }

    static GameObject* place(std::unique_ptr<GameObject> copy, Transform* parent) {
        return GameObject::place(std::move(copy), parent);
    }
};

namespace {
std::unique_ptr<GameObject> prepared_copy(const GameObject& original) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = Cloner::copy_tree(original, map);
    Cloner::remap_tree(*copy, map);
    copy->set_name(original.name() + "(Clone)");
    return copy;
}
}  // namespace

GameObject* instantiate(const GameObject& original, Transform* parent) {
    return Cloner::place(prepared_copy(original), parent);
}

GameObject* instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    std::unique_ptr<GameObject> copy = prepared_copy(original);
    GameObject* raw = copy.get();
    // Place first without hooks so awake already sees the final world placement.
    if (parent) {
        const Mat4 to_local = parent->world_to_local_matrix();
        raw->transform().set_local_position(to_local.multiply_point(position));
        raw->transform().set_local_rotation((parent->rotation().inverse() * rotation).normalized());
    } else {
        raw->transform().set_local_position(position);
        raw->transform().set_local_rotation(rotation);
    }
    return Cloner::place(std::move(copy), parent);
}

}  // namespace engine
