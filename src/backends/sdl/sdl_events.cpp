#include "backends/sdl/sdl_events.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "backends/sdl/sdl_display.h"

namespace backends {

namespace {

std::optional<engine::Key> key_of(const SDL_KeyboardEvent& k) {
    if (k.keysym.scancode == SDL_SCANCODE_AC_BACK || k.keysym.sym == SDLK_AC_BACK) return engine::Key::Back;
    if (k.keysym.sym == SDLK_ESCAPE) return engine::Key::Escape;
    if (k.keysym.sym == SDLK_F11) return engine::Key::F11;
    return std::nullopt;
}

}  // namespace

SdlEvents::Report SdlEvents::pump() {
    Report report;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(&e, report);
    return report;
}

SdlEvents::Report SdlEvents::wait(int timeout_ms) {
    Report report;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeout_ms)) handle(&e, report);
    while (SDL_PollEvent(&e)) handle(&e, report);
    return report;
}

engine::Vec2 SdlEvents::window_to_drawable(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    if (_display.window()) SDL_GetWindowSize(_display.window(), &ww, &wh);
    SDL_GetRendererOutputSize(_display.renderer(), &dw, &dh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

int SdlEvents::touch_id(int64_t finger, bool create) {
    if (auto it = _touch_ids.find(finger); it != _touch_ids.end()) return it->second;
    if (!create) return -1;
    // The lowest id no touching finger holds; 0 is the mouse's.
    int id = 1;
    while (std::any_of(_touch_ids.begin(), _touch_ids.end(), [id](const auto& entry) { return entry.second == id; }))
        ++id;
    _touch_ids[finger] = id;
    return id;
}

void SdlEvents::handle(const void* sdl_event, Report& report) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdl_event);
    switch (e.type) {
        case SDL_QUIT:
            report.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    _hidden = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_EXPOSED:
                    _hidden = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _display.sync_screen();
                    break;
                default:
                    break;
            }
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (!e.adevice.iscapture) report.audio_device_lost = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            _mouse_down = e.type == SDL_MOUSEBUTTONDOWN;
            _pointers.push_back(
                {_mouse_down ? Kind::Press : Kind::Release, 0, window_to_drawable(e.button.x, e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !_mouse_down) break;
            _pointers.push_back({Kind::Move, 0, window_to_drawable(e.motion.x, e.motion.y)});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            int dw = 0, dh = 0;
            SDL_GetRendererOutputSize(_display.renderer(), &dw, &dh);
            const engine::Vec2 at{e.tfinger.x * static_cast<float>(dw), e.tfinger.y * static_cast<float>(dh)};
            const int id = touch_id(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::Press
                              : e.type == SDL_FINGERUP ? Kind::Release
                                                       : Kind::Move;
            _pointers.push_back({kind, id, at});
            if (kind == Kind::Release) _touch_ids.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            const std::optional<engine::Key> key = key_of(e.key);
            if (!key) break;
            const bool down = e.type == SDL_KEYDOWN;
            _keys.push_back({*key, down});
            if (down && *key == engine::Key::F11) _display.toggle_fullscreen();
            if (down && *key == engine::Key::Escape) _display.leave_fullscreen();
            break;
        }
        default:
            break;
    }
}

void SdlEvents::feed(engine::PointerInput& input) {
    for (const Pointer& p : _pointers) {
        switch (p.kind) {
            case Kind::Press:
                input.press(p.id, p.position);
                break;
            case Kind::Move:
                input.move(p.id, p.position);
                break;
            case Kind::Release:
                input.release(p.id, p.position);
                break;
        }
    }
    _pointers.clear();
}

void SdlEvents::poll(std::vector<engine::KeyEvent>& events) {
    events.insert(events.end(), _keys.begin(), _keys.end());
    _keys.clear();
}

}  // namespace backends
