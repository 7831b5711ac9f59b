#pragma once
// Finds a timeline that would loop for ever within one frame: a jump back to a label whose records, up to
// the jump, are all due by the label's time, so the clock never has to advance to reach the jump again.
// The level check reports such timelines; at run time TimelineUpdateSystem stops them by its record budget.
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/timeline/stimeline_record.h"

namespace Vesper::World {

struct TimelineFrameLoop {
    int32_t jump_index = 0;   // the jump record that comes round to itself again in the same frame
    int32_t label_index = 0;  // the label it jumps to
};

// The first such loop of `records`, played as TimelineUpdateSystem plays them: gates count as opened (an
// opened gate stays open), an event gate or a next-frame record ends the frame, a random jump counts only
// at a probability of 1 or more, and a jump to the label of the run-time argument never does (the game leaves it 0).
std::optional<TimelineFrameLoop> find_frame_loop(const std::vector<::Vesper::STimelineRecord>& records);

}  // namespace Vesper::World
