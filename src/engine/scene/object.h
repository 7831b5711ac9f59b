#pragma once
// Base of scene objects and components: an identity in the object table.
#include "engine/scene/handle.h"

namespace engine {

class Object {
public:
    Object() : _handle(ObjectTable::acquire(this)) {}
    // A copy is a new object with its own identity.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectTable::release(_handle); }

    Handle handle() const { return _handle; }
    // True from the moment a destroy was requested (the object is freed at the end of the frame).
    bool destroy_requested() const { return _destroy_requested; }

private:
    friend class GameObject;
    friend class Component;
    friend class Destroyer;
    Handle _handle;
    bool _destroy_requested = false;
};

// True when `object` still exists (not freed).
template <class T>
bool alive(const Ref<T>& ref) {
    return static_cast<bool>(ref);
}

}  // namespace engine
