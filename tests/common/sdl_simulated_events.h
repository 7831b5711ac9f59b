#pragma once
// Events the operating system sends, pushed onto SDL's queue by hand, so the window loop's answers to
// them (a minimised window, an unplugged audio device) can be driven without a desktop or a sound card.
namespace testing_support::simulated {

void window_minimised();
void window_restored();
void audio_device_removed();

}  // namespace testing_support::simulated
