#pragma once
// Scene singletons: the one component of type T, reached as T::i().
#include "engine/scene/handle.h"
#include "engine/scene/scene.h"
#include "framework/context/typed_slots.h"
#include "framework/core/sserializable.h"

namespace Vesper {

namespace detail {
// The stored instance (in the framework context); when it is empty or gone, the loaded scenes are
// searched for a T.
template <class T>
class SingletonSlot {
public:
    static T* get() {
        engine::Ref<T>& instance = stored();
        if (!instance) instance = engine::scenes().template find_first_object_of_type<T>();
        return instance.get();
    }
    static void set(T* instance) { stored() = instance; }

private:
    struct Stored {
        engine::Ref<T> instance;
    };
    static engine::Ref<T>& stored() { return framework_slots().get<Stored>().instance; }
};
}  // namespace detail

// A scene component that becomes the instance when it wakes up.
template <class T>
class SSingleton : public engine::Component {
public:
    static T* i() { return detail::SingletonSlot<T>::get(); }
    static void set_instance(T* instance) { detail::SingletonSlot<T>::set(instance); }

protected:
    void awake() override { set_instance(static_cast<T*>(this)); }
};

// The same on top of SSerializable.
template <class T>
class SSerializableSingleton : public SSerializable {
public:
    static T* i() { return detail::SingletonSlot<T>::get(); }
    static void set_instance(T* instance) { detail::SingletonSlot<T>::set(instance); }

protected:
    void awake() override { set_instance(static_cast<T*>(this)); }
};

}  // namespace Vesper
