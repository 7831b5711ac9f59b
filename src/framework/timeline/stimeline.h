#pragma once
// A timeline (an array of timed records) and the state that plays one: its clock, the next record, its
// labels. GateLink names one record of one running timeline.
#include <cstdint>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/record.h"
#include "framework/ids/sbit_system.h"
#include "framework/timeline/stimeline_record.h"

namespace Vesper {

class STimeline {
public:
    std::vector<STimelineRecord> records;

    static constexpr auto fields() { return std::tuple{engine::field("records", &STimeline::records)}; }
};

class STimelineState;

// One record of one running timeline. The state is held weakly: a link outliving its timeline reads as
// empty instead of reaching freed memory.
struct GateLink {
    std::weak_ptr<STimelineState> timeline_state;
    int32_t record_index = 0;
};

class STimelineState {
public:
    // Bit positions of the runtime flags.
    static constexpr int TICKING = 1;
    static constexpr int FINISHED = 2;

    // The played timeline, shared with the loaded level data (written only when a gate opens).
    std::shared_ptr<STimeline> timeline;
    // The next record to execute.
    int32_t index = 0;
    // The timeline's clock in seconds.
    float time = 0.0f;
    // The labels of this timeline by label hash.
    std::unordered_map<uint32_t, GateLink> label_dict;

    bool ticking() const { return SBitSystem::is_set(_flags, TICKING); }
    void set_ticking(bool on) { set_flag(TICKING, on); }
    bool finished() const { return SBitSystem::is_set(_flags, FINISHED); }
    void set_finished(bool on) { set_flag(FINISHED, on); }
    int32_t record_count() const { return timeline ? static_cast<int32_t>(timeline->records.size()) : 0; }

private:
    void set_flag(int bit, bool on) { _flags = on ? SBitSystem::set(_flags, bit) : SBitSystem::unset(_flags, bit); }
    int32_t _flags = 0;
};

// Reserved; holds nothing.
class STimelineSystem {};

}  // namespace Vesper
