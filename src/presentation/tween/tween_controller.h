#pragma once
// TweenController: a list of tween handles to query, speed up or finish together. A handle names one
// tween for good, so a slot whose tween has ended never touches a later tween.
#include <vector>

#include "engine/tween/tween_handle.h"

class TweenController {
public:
    // One tween of the collection.
    struct TweenDescr {
        engine::TweenHandle tween;
    };

    // At least one handle in the list names a tween that still runs.
    bool IsTweening() const;
    // Appends a handle (empty ones are kept as empty slots).
    void set_New(engine::TweenHandle tween) { _ds.push_back(tween); }
    void Clear() { _ds.clear(); }
    // Divides the duration of every running tween by `mul` (> 0), keeping the share of the run done.
    void SpeedUpAll(float mul);
    // Every running tween jumps to its end (a ping-pong one back to its start value), applies it and
    // completes with its completion; then the list is emptied.
    void CompleteAllImmediately();

private:
    std::vector<engine::TweenHandle> _ds;
};
