#include "engine/input/fingers.h"

#include <algorithm>
#include <utility>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/clock.h"
#include "engine/platform/screen.h"
#include "engine/scene/frame_loop.h"

namespace engine {

Vec2 Finger::scaled_delta() const { return screen_delta() / screen().density(); }

Vec3 Finger::world_position(float distance, const Camera* camera) const {
    if (!camera) camera = cameras().main().get();
    if (!camera) return {};
    return camera->screen_to_world_point({screen_position.x, screen_position.y, distance});
}

Fingers::Fingers() = default;

std::vector<Finger> Fingers::get_fingers(bool ignore_started_over_interface) const {
    std::vector<Finger> out;
    out.reserve(_touching.size());
    for (const Finger* f : _touching)
        if (!ignore_started_over_interface || !f->start_over_interface) out.push_back(*f);
    return out;
}

const Finger* Fingers::find(FingerId id) const {
    if (!id) return nullptr;
    for (const Finger* f : _touching)
        if (f->id == id) return f;
    return nullptr;
}

Vec2 Fingers::screen_delta(const std::vector<Finger>& list) {
    if (list.empty()) return {};
    Vec2 sum;
    for (const Finger& f : list) sum += f.screen_delta();
    return sum / static_cast<float>(list.size());
}

Vec2 Fingers::scaled_delta(const std::vector<Finger>& list) { return screen_delta(list) / screen().density(); }

Vec3 Fingers::world_delta(const std::vector<Finger>& list, float distance, const Camera* camera) {
    if (!camera) camera = cameras().main().get();
    if (list.empty() || !camera) return {};
    Vec3 sum;
    for (const Finger& f : list) {
        const Vec3 now = camera->screen_to_world_point({f.screen_position.x, f.screen_position.y, distance});
        const Vec3 before =
            camera->screen_to_world_point({f.last_screen_position.x, f.last_screen_position.y, distance});
        sum += now - before;
    }
    return sum / static_cast<float>(list.size());
}

void Fingers::add_source(PointerSource& source) {
    if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.push_back(&source);
}

void Fingers::remove_source(PointerSource& source) { std::erase(_sources, &source); }

void Fingers::press(int pointer_id, Vec2 p) { _queue.push_back({Kind::Press, pointer_id, screen().from_top_left(p)}); }

void Fingers::move(int pointer_id, Vec2 p) { _queue.push_back({Kind::Move, pointer_id, screen().from_top_left(p)}); }

void Fingers::release(int pointer_id, Vec2 p) {
    _queue.push_back({Kind::Release, pointer_id, screen().from_top_left(p)});
}

Fingers::Slot* Fingers::touching_slot(int pointer_id) {
    for (auto& slot : _slots)
        if (slot->finger.touching && slot->finger.pointer_id == pointer_id) return slot.get();
    return nullptr;
}

Fingers::Slot& Fingers::free_slot() {
    for (auto& slot : _slots)
        if (!slot->finger.touching && !slot->lifting) return *slot;
    _slots.push_back(std::make_unique<Slot>());
    _slots.back()->finger.index = static_cast<int>(_slots.size()) - 1;
    return *_slots.back();
}

void Fingers::moved(Finger& f, Vec2 position) {
    f.screen_position = position;
    const float travel = Vec2::distance(position, f.start_screen_position) / screen().density();
    f.max_travel = std::max(f.max_travel, travel);
}

void Fingers::process_frame() {
    // A source may remove itself while it feeds.
    for (PointerSource* source : std::vector<PointerSource*>(_sources))
        if (std::find(_sources.begin(), _sources.end(), source) != _sources.end()) source->feed(*this);

    const float dt = clock().unscaled_delta_time();
    for (Finger* f : _touching) {
        f->last_screen_position = f->screen_position;
        f->age += dt;
    }

    std::vector<Slot*> went_down;
    std::vector<Slot*> lifted;
    const double now = clock().unscaled_time();
    for (const PointerEvent& e : std::exchange(_queue, {})) {
        Slot* slot = touching_slot(e.pointer_id);
        switch (e.kind) {
            case Kind::Press: {
                if (slot) {  // a press of a pointer that is already down moves it
                    moved(slot->finger, e.position);
                    break;
                }
                Slot& s = free_slot();
                Finger& f = s.finger;
                const int index = f.index, tap_count = f.tap_count;
                f = Finger{};
                f.index = index;
                f.tap_count = tap_count;
                f.id = FingerId{++_last_press};
                f.pointer_id = e.pointer_id;
                f.screen_position = f.last_screen_position = f.start_screen_position = e.position;
                f.touching = true;
                f.start_over_interface = _interface_test && _interface_test(e.position);
                s.down_time = now;
                went_down.push_back(&s);
                break;
            }
            case Kind::Move:
                if (slot) moved(slot->finger, e.position);
                break;
            case Kind::Release:
                if (!slot) break;
                moved(slot->finger, e.position);
                slot->finger.touching = false;
                slot->lifting = true;  // keeps the slot for its finger-up, even if the pointer presses again
                lifted.push_back(slot);
                break;
        }
    }

    _touching.clear();
    for (auto& slot : _slots)
        if (slot->finger.touching) _touching.push_back(&slot->finger);

    for (Slot* s : went_down) _down.raise(s->finger);
    // A handler may lift nothing, but it may subscribe or unsubscribe; walk a copy of the list.
    for (Finger* f : std::vector<Finger*>(_touching)) _set.raise(*f);
    for (Slot* s : lifted) {
        s->lifting = false;
        Finger& f = s->finger;
        _up.raise(f);
        // The tolerance keeps a press of exactly TAP_SECONDS (a whole number of float frame times) a tap.
        if (f.age > TAP_SECONDS + 1e-5f || f.max_travel > TAP_TRAVEL) continue;
        const bool follows_tap =
            s->last_tap_time >= 0.0 && s->down_time - s->last_tap_time <= TAP_SECONDS &&
            Vec2::distance(f.start_screen_position, s->last_tap_position) / screen().density() <= TAP_TRAVEL;
        f.tap_count = follows_tap ? f.tap_count + 1 : 1;
        s->last_tap_time = now;
        s->last_tap_position = f.screen_position;
        _tap.raise(f);
    }
}

void Fingers::reset() {
    for (auto& slot : _slots) {
        const int index = slot->finger.index;
        *slot = Slot{};
        slot->finger.index = index;
    }
    _touching.clear();
    _queue.clear();
    _sources.clear();
    _interface_test = nullptr;
    _down.clear();
    _set.clear();
    _up.clear();
    _tap.clear();
}

Fingers& fingers() {
    static Fingers* instance = [] {
        // Never destroyed: scene objects torn down at exit still call into it.
        static Fingers& f = *new Fingers;
        frame_loop().add_hook(FrameLoop::Stage::Input, [] { f.process_frame(); });
        frame_loop().add_reset_hook([] { f.reset(); });
        return &f;
    }();
    return *instance;
}

}  // namespace engine
