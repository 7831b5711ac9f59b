#pragma once
// State that a class template keeps per type argument (a scene singleton's instance, a data asset, the
// pools of one component type): one value of each type, made on first use and destroyed with the
// framework context, newest first.
#include <cstddef>
#include <memory>
#include <vector>

namespace Vesper {

class TypedSlots {
public:
    TypedSlots() = default;
    ~TypedSlots() { clear(); }
    TypedSlots(const TypedSlots&) = delete;
    TypedSlots& operator=(const TypedSlots&) = delete;

    // The value of type T, default-made on first use.
    template <class T>
    T& get() {
        const size_t id = type_number<T>();
        if (id >= _values.size()) _values.resize(id + 1);
        if (!_values[id]) {
            _values[id] = std::make_shared<T>();
            _made.push_back(id);
        }
        return *static_cast<T*>(_values[id].get());
    }

    // Destroys every value, newest first.
    void clear();

private:
    // Types are numbered once per process, in the order they are first asked for; only the numbering is
    // shared, never a value.
    static size_t next_type_number();
    template <class T>
    static size_t type_number() {
        static const size_t number = next_type_number();
        return number;
    }

    std::vector<std::shared_ptr<void>> _values;
    std::vector<size_t> _made;
};

// The live framework context's slots (asserts when there is none).
TypedSlots& framework_slots();

}  // namespace Vesper
