#include "world/timeline_frame_loop.h"

#include <unordered_map>

#include "dental/consts.h"

namespace Vesper::World {
namespace {

using ::Vesper::STimelineRecord;

// A random jump below 1 leaves the loop sooner or later; at 1 or more it never does.
bool always_jumps(const STimelineRecord& r) {
    return (r.cmd_hash == Consts::JUMP_HASH) || (r.cmd_hash == Consts::IS_LIKELY_HASH && r.f >= 1.0f);
}

}  // namespace

std::optional<TimelineFrameLoop> find_frame_loop(const std::vector<STimelineRecord>& records) {
    const auto count = static_cast<int32_t>(records.size());
    // As the loader registers them: a later label of the same hash replaces an earlier one.
    std::unordered_map<uint32_t, int32_t> labels;
    for (int32_t i = 0; i < count; ++i)
        if (records[static_cast<std::size_t>(i)].label()) labels[records[static_cast<std::size_t>(i)].hash] = i;

    // The state right after a jump depends only on the jump record (the label's index and time), so a frame
    // loops for ever exactly when one jump record runs twice in it.
    std::vector<int32_t> seen(records.size(), -1);
    for (int32_t start = 0; start < count; ++start) {
        const STimelineRecord& first = records[static_cast<std::size_t>(start)];
        if (!always_jumps(first) || first.event_gate()) continue;
        int32_t i = start;
        float t = first.time;
        while (i < count) {
            const STimelineRecord& r = records[static_cast<std::size_t>(i)];
            if (t < r.time || r.event_gate() || r.cmd_hash == Consts::NEXT_FRAME_HASH) break;
            const auto label = always_jumps(r) ? labels.find(r.hash) : labels.end();
            if (label == labels.end()) {
                ++i;
                continue;
            }
            if (seen[static_cast<std::size_t>(i)] == start) return TimelineFrameLoop{i, label->second};
            seen[static_cast<std::size_t>(i)] = start;
            t = records[static_cast<std::size_t>(label->second)].time;
            i = label->second + 1;
        }
    }
    return std::nullopt;
}

}  // namespace Vesper::World
