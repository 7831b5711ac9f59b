#include "world/timeline_update_system.h"

#include <algorithm>
#include <string>

#include "dental/consts.h"
#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "framework/commands/scmd.h"
#include "presentation/utils/num_utils.h"
#include "world/runtime_data.h"
#include "world/s.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

using ::Vesper::GateLink;
using ::Vesper::STimelineRecord;
using ::Vesper::STimelineState;

struct State {
    ::Vesper::SUpdateArray<TimelineUpdateSystem::StatePtr> array{5};
    int32_t update_tick = 0;
    std::unordered_map<uint32_t, GateLink> gate_dict;
    bool paused = false;
    std::vector<uint32_t> event_queue;

    State() {
        engine::frame_loop().add_reset_hook([this] {
            TimelineUpdateSystem::clear();
            event_queue.clear();
        });
    }
};

State& state() {
    static State s;
    return s;
}

void stop_looping_timeline(STimelineState& timeline_state, int32_t label_index) {
    timeline_state.set_finished(true);
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::runtime();
    const std::string level = runtime ? std::to_string(runtime->level_id) : "?";
    const std::string label =
        label_index >= 0
            ? std::to_string(timeline_state.timeline->records[static_cast<std::size_t>(label_index)].hash) +
                  " (record " + std::to_string(label_index) + ")"
            : "none";
    engine::log::error("Timeline stopped in level " + level + ": " +
                       std::to_string(TimelineUpdateSystem::MAX_RECORDS_PER_FRAME) +
                       " records ran in one frame, looping through label " + label);
}

}  // namespace

void TimelineUpdateSystem::add(const StatePtr& timeline_state) {
    if (!timeline_state || timeline_state->ticking()) return;
    timeline_state->set_ticking(true);
    state().array.add(timeline_state);
}

void TimelineUpdateSystem::add_gate(uint32_t gate_id, const GateLink& gate_link) {
    state().gate_dict[gate_id] = gate_link;
}

void TimelineUpdateSystem::add_label(uint32_t label_hash, const GateLink& gate_link) {
    if (const StatePtr owner = gate_link.timeline_state.lock()) owner->label_dict[label_hash] = gate_link;
}

void TimelineUpdateSystem::update(float delta_time) {
    State& s = state();
    if (s.paused) return;
    const std::shared_ptr<RuntimeData> runtime = WorldSystem::get_runtime(true);
    if (!runtime || !runtime->level_live()) return;
    // An action may add timelines or clear the system: re-read the count on every step.
    for (int i = 0; i < s.array.count; ++i) {
        auto& entry = s.array.array()[static_cast<std::size_t>(i)];
        if (entry.destroyed || !entry.item || entry.item->finished()) continue;
        const StatePtr keep = entry.item;
        update(*keep, delta_time);
    }
    if (s.update_tick % CLEANUP_TICK == 0) s.array.cleanup();
    ++s.update_tick;
}

void TimelineUpdateSystem::update(STimelineState& timeline_state, float delta_time) {
    if (timeline_state.record_count() == 0) return;
    const bool was_ticking = timeline_state.ticking();
    int32_t i = timeline_state.index;
    float t = timeline_state.time + delta_time;
    int executed = 0;
    int32_t last_label = -1;
    while (i < timeline_state.record_count()) {
        const STimelineRecord r = timeline_state.timeline->records[static_cast<std::size_t>(i)];
        if (t < r.time) {
            timeline_state.time = t;
            return;
        }
        // The clock never runs past a closed gate, so its record runs on time once the gate opens.
        if (r.gate()) return;
        if (r.event_gate() && !pop_event(r.hash)) return;
        if (r.cmd_hash == Consts::NEXT_FRAME_HASH) {
            ++i;
            timeline_state.index = i;
            timeline_state.time = t;
            return;
        }
        if (executed == MAX_RECORDS_PER_FRAME) {
            stop_looping_timeline(timeline_state, last_label);
            return;
        }
        const int32_t at = i;
        execute_record(timeline_state, r, i, t);
        ++executed;
        if (i != at) last_label = i;
        ++i;
        timeline_state.index = i;
        timeline_state.time = t;
        // The record cleared the timelines (the world was torn down): the rest belongs to a dead level.
        if (was_ticking && !timeline_state.ticking()) return;
    }
    timeline_state.set_finished(true);
}

void TimelineUpdateSystem::execute_record(STimelineState& timeline_state, const STimelineRecord& record, int32_t& index,
                                          float& time) {
    if (record.cmd_hash == Consts::JUMP_ARG_HASH) {
        if (S::arg_hash != 0) goto_label(timeline_state, S::arg_hash, index, time);
    } else if (record.cmd_hash == Consts::JUMP_HASH) {
        goto_label(timeline_state, record.hash, index, time);
    } else if (record.cmd_hash == Consts::IS_LIKELY_HASH) {
        if (NumUtils::is_likely(record.f)) goto_label(timeline_state, record.hash, index, time);
    } else {
        ::Vesper::SCmd::go(record.cmd_hash, record);
    }
}

bool TimelineUpdateSystem::goto_label(STimelineState& timeline_state, uint32_t label_hash, int32_t& record_index,
                                      float& time) {
    const auto it = timeline_state.label_dict.find(label_hash);
    if (it == timeline_state.label_dict.end()) return false;
    const int32_t target = it->second.record_index;
    if (target < 0 || target >= timeline_state.record_count()) return false;
    record_index = target;
    time = timeline_state.timeline->records[static_cast<std::size_t>(target)].time;
    return true;
}

void TimelineUpdateSystem::execute_jump(uint32_t label_hash) {
    State& s = state();
    for (int i = 0; i < s.array.count; ++i) {
        auto& entry = s.array.array()[static_cast<std::size_t>(i)];
        if (entry.destroyed || !entry.item) continue;
        const StatePtr keep = entry.item;
        execute_jump(*keep, label_hash);
    }
}

void TimelineUpdateSystem::execute_jump(STimelineState& timeline_state, uint32_t label_hash) {
    goto_label(timeline_state, label_hash, timeline_state.index, timeline_state.time);
}

void TimelineUpdateSystem::open_unique_gate(uint32_t gate_id) {
    const auto it = state().gate_dict.find(gate_id);
    if (it == state().gate_dict.end()) return;
    const StatePtr owner = it->second.timeline_state.lock();
    if (!owner || it->second.record_index < 0 || it->second.record_index >= owner->record_count()) return;
    owner->timeline->records[static_cast<std::size_t>(it->second.record_index)].set_gate(false);
}

bool TimelineUpdateSystem::is_gate_open(uint32_t gate_id) {
    const auto it = state().gate_dict.find(gate_id);
    if (it == state().gate_dict.end()) return false;
    const StatePtr owner = it->second.timeline_state.lock();
    if (!owner || it->second.record_index < 0 || it->second.record_index >= owner->record_count()) return false;
    return !owner->timeline->records[static_cast<std::size_t>(it->second.record_index)].gate();
}

void TimelineUpdateSystem::register_event(uint32_t event_id) { state().event_queue.push_back(event_id); }

bool TimelineUpdateSystem::pop_event(uint32_t event_id) {
    auto& queue = state().event_queue;
    const auto it = std::find(queue.begin(), queue.end(), event_id);
    if (it == queue.end()) return false;
    queue.erase(it);
    return true;
}

void TimelineUpdateSystem::set_paused(bool f) { state().paused = f; }
bool TimelineUpdateSystem::paused() { return state().paused; }

void TimelineUpdateSystem::clear() {
    State& s = state();
    for (int i = 0; i < s.array.count; ++i)
        if (const StatePtr& item = s.array.array()[static_cast<std::size_t>(i)].item) item->set_ticking(false);
    s.array.clear();
    s.update_tick = 0;
    s.paused = false;
    s.gate_dict.clear();
}

::Vesper::SUpdateArray<TimelineUpdateSystem::StatePtr>& TimelineUpdateSystem::array() { return state().array; }
const std::unordered_map<uint32_t, GateLink>& TimelineUpdateSystem::gate_dict() { return state().gate_dict; }
const std::vector<uint32_t>& TimelineUpdateSystem::event_queue() { return state().event_queue; }
int32_t TimelineUpdateSystem::update_tick() { return state().update_tick; }

}  // namespace Vesper::World
