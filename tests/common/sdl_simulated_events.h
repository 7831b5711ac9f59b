#pragma once
// Events the operating system sends, pushed onto SDL's queue by hand, so the window loop's answers to
// them (a minimised window, an unplugged audio device, a size change) can be driven without a desktop or a
// sound card.
#include <utility>

namespace testing_support::simulated {

void window_minimised();
void window_restored();
void audio_device_removed();
// The game's window takes a new size whose own event is lost, as a switch to or from full screen may
// announce its size only after the next frame.
void window_resized_without_event(int width, int height);
// The size in pixels of what the game's window draws to.
std::pair<int, int> drawable_size();

}  // namespace testing_support::simulated
