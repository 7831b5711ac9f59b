#pragma once
// Generational handles: a handle to an object that has been freed reads as empty, never as freed memory.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Object;

struct Handle {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    bool operator==(const Handle&) const = default;
};

namespace detail {
// The engine context's object table: slot 0 stays empty so a default Handle never names an object.
struct ObjectSlots {
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots = std::vector<Slot>(1);
    std::vector<uint32_t> free_list;
    size_t live = 0;
};

// A handle's hash as a Word of 64 or 32 bits: generation and index as one 64-bit value; in 32 bits the
// generation is spread by a multiplicative hash before it is folded into the index, so the small indices
// and generations of a running game rarely meet.
template <class Word>
constexpr Word handle_hash(const Handle& h) {
    const uint64_t value = (static_cast<uint64_t>(h.generation) << 32) | h.index;
    if constexpr (sizeof(Word) >= sizeof(uint64_t)) {
        return static_cast<Word>(value);
    } else {
        constexpr uint32_t GOLDEN = 0x9E3779B1u;
        return static_cast<Word>(h.index ^ (h.generation * GOLDEN));
    }
}
}  // namespace detail

// The table every Object registers itself in for its lifetime (the engine context's).
class ObjectTable {
public:
    static Handle acquire(Object* object);
    static void release(Handle handle);
    static Object* lookup(Handle handle);
    // Number of live objects (leak checks in tests and soak runs).
    static size_t live_count();
};

// A weak, typed reference to an Object. Empty once its target has been freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _handle(target ? target->handle() : Handle{}) {}  // NOLINT: implicit on purpose

    T* get() const { return static_cast<T*>(ObjectTable::lookup(_handle)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return _handle; }
    void reset() { _handle = {}; }

    bool operator==(const Ref& other) const { return _handle == other._handle; }
    bool operator==(const T* other) const { return get() == other; }

    // Rebinds to the object a clone map gives for the current target (used when a template is copied).
    void set_handle(Handle handle) { _handle = handle; }

private:
    Handle _handle;
};

}  // namespace engine

template <>
struct std::hash<engine::Handle> {
    size_t operator()(const engine::Handle& h) const noexcept { return engine::detail::handle_hash<size_t>(h); }
};
