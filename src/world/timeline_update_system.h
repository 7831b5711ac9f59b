#pragma once
// TimelineUpdateSystem: plays the level's timelines. Every frame each running timeline executes, in
// order, the records whose time has come, until a wait, a closed gate, an event gate without its event
// or a next-frame record stops it. Holds the running timelines, the global gate map and the event queue.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/pools/supdate_array.h"
#include "framework/timeline/stimeline.h"

namespace Vesper::World {

class TimelineUpdateSystem {
public:
    using StatePtr = std::shared_ptr<::Vesper::STimelineState>;

    static constexpr int CLEANUP_TICK = 143;
    // Most records one timeline runs in one frame. A timeline that reaches it is looping within the frame
    // (a jump back to a label no later than itself): it is stopped, with one error naming the level and the
    // label, and the game goes on.
    static constexpr int MAX_RECORDS_PER_FRAME = 10000;

    // Appends the state to the running timelines unless it is already ticking.
    static void add(const StatePtr& timeline_state);
    // Registers a gate record under its id, replacing an earlier one.
    static void add_gate(uint32_t gate_id, const ::Vesper::GateLink& gate_link);
    // Registers a label record in its own timeline, replacing an earlier label of that hash.
    static void add_label(uint32_t label_hash, const ::Vesper::GateLink& gate_link);

    // One frame of every timeline; nothing while paused or while the level is not live.
    static void update(float delta_time);
    // One frame of one timeline, at most MAX_RECORDS_PER_FRAME records.
    static void update(::Vesper::STimelineState& timeline_state, float delta_time);
    // Runs one record: the control hashes (jumps, random jump) here, every other hash through SCmd.
    // `index` and `time` are the caller's running values; a jump moves them to the label record.
    static void execute_record(::Vesper::STimelineState& timeline_state, const ::Vesper::STimelineRecord& record,
                               int32_t& index, float& time);
    // Moves `record_index` and `time` to the label record when the timeline has the label.
    static bool goto_label(::Vesper::STimelineState& timeline_state, uint32_t label_hash, int32_t& record_index,
                           float& time);
    // Leaves every running timeline at the label record (executed at its next update).
    static void execute_jump(uint32_t label_hash);
    static void execute_jump(::Vesper::STimelineState& timeline_state, uint32_t label_hash);

    // Opens the registered gate: clears the gate flag of that record in the timeline's stored records.
    // An unregistered id, or an open gate, changes nothing.
    static void open_unique_gate(uint32_t gate_id);
    // Whether a gate of that id is registered and open; false for an unregistered id.
    static bool is_gate_open(uint32_t gate_id);

    static void register_event(uint32_t event_id);
    // Consumes the first queued occurrence of the id.
    static bool pop_event(uint32_t event_id);

    static void set_paused(bool f);
    static bool paused();
    // Drops every running timeline and gate; the tick goes back to 0 and pausing ends.
    static void clear();

    // The running timelines, the gate map and the tick.
    static ::Vesper::SUpdateArray<StatePtr>& array();
    static const std::unordered_map<uint32_t, ::Vesper::GateLink>& gate_dict();
    static const std::vector<uint32_t>& event_queue();
    static int32_t update_tick();
};

}  // namespace Vesper::World
