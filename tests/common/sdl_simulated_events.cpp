#include "common/sdl_simulated_events.h"

#include <SDL2/SDL.h>

namespace testing_support::simulated {

namespace {

void push_window_event(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

}  // namespace

void window_minimised() { push_window_event(SDL_WINDOWEVENT_MINIMIZED); }

void window_restored() { push_window_event(SDL_WINDOWEVENT_RESTORED); }

void audio_device_removed() {
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEREMOVED;
    e.adevice.iscapture = 0;
    SDL_PushEvent(&e);
}

}  // namespace testing_support::simulated
