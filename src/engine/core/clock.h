#pragma once
// The one game clock: scaled and unscaled frame time, time scale, fixed-rate steps, frame count.
// It never reads the real clock; the caller advances it (the real clock in the game, by hand in tests).
#include <cstdint>

namespace engine {

class Clock {
public:
    // Highest time scale; a larger one is clamped to it, so a frame never stands for more than
    // maximum_delta_time() x MAX_TIME_SCALE seconds of game time.
    static constexpr float MAX_TIME_SCALE = 100.0f;
    // Most fixed-rate steps one frame runs: enough for the longest frame at the highest time scale with the
    // default step. Time due beyond it is dropped, like a stall beyond maximum_delta_time().
    static constexpr int64_t MAX_FIXED_STEPS_PER_FRAME = 2000;

    // Starts a new frame of `unscaled_seconds` real time; returns how many fixed-rate steps are due.
    int64_t advance(float unscaled_seconds);

    float delta_time() const { return _delta; }
    float unscaled_delta_time() const { return _unscaled_delta; }
    float smooth_delta_time() const { return _smooth_delta; }
    double time() const { return _time; }
    double unscaled_time() const { return _unscaled_time; }
    int64_t frame_count() const { return _frame_count; }

    float time_scale() const { return _time_scale; }
    // Clamped to [0, MAX_TIME_SCALE]; a scale that is not finite is refused (logged, the old one kept).
    void set_time_scale(float scale);

    float fixed_delta_time() const { return _fixed_delta; }
    void set_fixed_delta_time(float seconds);
    // Longest scaled time a frame may account for in fixed steps (stops a stall from spiralling).
    float maximum_delta_time() const { return _maximum_delta; }

    int target_frame_rate() const { return _target_frame_rate; }
    void set_target_frame_rate(int fps) { _target_frame_rate = fps; }

    void reset();

private:
    float _delta = 0.0f;
    float _unscaled_delta = 0.0f;
    float _smooth_delta = 0.0f;
    double _time = 0.0;
    double _unscaled_time = 0.0;
    int64_t _frame_count = 0;
    float _time_scale = 1.0f;
    float _fixed_delta = 0.02f;
    float _maximum_delta = 0.3333333f;
    double _fixed_accumulator = 0.0;
    int _target_frame_rate = -1;
};

// The process-wide clock.
Clock& clock();

}  // namespace engine
