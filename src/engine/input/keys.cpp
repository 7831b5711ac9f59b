#include "engine/input/keys.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, Keys::COUNT> KEY_NAMES = {"back", "escape", "f11"};

}  // namespace

void Keys::process_frame() {
    _went_down.fill(false);
    _went_up.fill(false);
    if (!_source) return;
    _events.clear();
    _source->poll(_events);
    for (const KeyEvent& e : _events) {
        const size_t i = index(e.key);
        if (i >= COUNT) continue;
        if (e.down && !_held[i]) _went_down[i] = true;
        if (!e.down && _held[i]) _went_up[i] = true;
        _held[i] = e.down;
    }
}

std::string_view key_name(Key key) {
    const auto i = static_cast<size_t>(key);
    return i < KEY_NAMES.size() ? KEY_NAMES[i] : std::string_view();
}

std::optional<Key> key_named(std::string_view name) {
    for (size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine
