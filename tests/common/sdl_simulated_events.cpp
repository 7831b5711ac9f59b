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

// The game opens one window; SDL numbers windows from 1.
SDL_Window* game_window() { return SDL_GetWindowFromID(1); }

}  // namespace

void window_minimised() { push_window_event(SDL_WINDOWEVENT_MINIMIZED); }

void window_restored() { push_window_event(SDL_WINDOWEVENT_RESTORED); }

void window_resized_without_event(int width, int height) {
    SDL_Window* window = game_window();
    if (!window) return;
    SDL_SetWindowSize(window, width, height);
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
}

std::pair<int, int> drawable_size() {
    int w = 0, h = 0;
    SDL_Window* window = game_window();
    if (SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr)
        SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
}

void audio_device_removed() {
    SDL_Event e{};
    e.type = SDL_AUDIODEVICEREMOVED;
    e.adevice.iscapture = 0;
    SDL_PushEvent(&e);
}

}  // namespace testing_support::simulated
