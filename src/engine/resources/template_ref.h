#pragma once
// A reference to a component of a registered template, by the template's path: the template is built on
// the first get(), not when the reference is made, so a template that holds others (an animal and its
// patient in the chair) does not build them all before any is needed. Copies share the path; a template
// dropped by Resources::clear_caches is built again on the next get().
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/resources.h"
#include "engine/scene/handle.h"

namespace engine {

template <class T>
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::make_shared<const std::string>(std::move(path))) {}

    // The template's T, built now if it is not yet; nullptr when there is no template at the path or it
    // has no T.
    const T* get() const {
        if (!_path) return nullptr;
        if (const T* cached = _cached.get()) return cached;
        const GameObject* prefab = resources().load_template(*_path);
        const T* component = prefab ? prefab->get_component<T>() : nullptr;
        _cached = component;
        return component;
    }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The path it names ("" for none); naming it builds nothing.
    const std::string& path() const {
        static const std::string none;
        return _path ? *_path : none;
    }

private:
    std::shared_ptr<const std::string> _path;
    // A weak reference: empty again once the built template is freed.
    mutable Ref<const T> _cached;
};

}  // namespace engine
