#pragma once
// A value that belongs to one component instance: a copy of the component starts with a fresh T{}.
// Used for run-time state (tween ids, callbacks) that must not follow a template or a live object into
// its copy. Reads and assigns like the T it holds.
#include <utility>

namespace tween_detail {

template <class T>
class InstanceOnly {
public:
    InstanceOnly() = default;
    InstanceOnly(const InstanceOnly&) {}
    InstanceOnly& operator=(const InstanceOnly&) { return *this; }
    InstanceOnly& operator=(T v) {
        value = std::move(v);
        return *this;
    }
    operator T&() { return value; }              // NOLINT: reads as the value on purpose
    operator const T&() const { return value; }  // NOLINT

    T value{};
};

}  // namespace tween_detail
