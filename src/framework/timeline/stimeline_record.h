#pragma once
// STimelineRecord: one timed record of a level timeline. A record names a command (by name hash) with its
// arguments, or is a label, a gate or an event gate through its flag bits. Executed as a copy.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/record.h"
#include "framework/ids/sbit_system.h"

namespace Vesper {

enum class STimelineEventType : int32_t {
    TweenCameraEvent = 0,
    ActionEvent = 1,
    TweenObjectEvent = 2,
    ObjectActionEvent = 3,
};

struct STimelineRecord {
    // Bit positions in `flags`.
    static constexpr int GATE = 0;
    static constexpr int LABEL = 1;
    static constexpr int EVENT_GATE = 2;

    // Timeline time in seconds at which the record becomes due.
    float time = 0.0f;
    // Command to run, a control hash, or the gate's id on a gate record.
    uint32_t cmd_hash = 0;
    // Level object the command works on (id registry).
    uint32_t object_id = 0;
    // Name-hash argument: label hash, jump target, event id, menu or tutorial name.
    uint32_t hash = 0;
    std::string s;
    float f = 0.0f;
    float f1 = 0.0f;
    float f2 = 0.0f;
    int32_t i = 0;
    // Name-hash parameter, typically the hash of "true" or "false".
    uint32_t param_hash = 0;
    int32_t flags = 0;
    STimelineEventType event_type = STimelineEventType::TweenCameraEvent;

    bool gate() const { return SBitSystem::is_set(flags, GATE); }
    void set_gate(bool on) { set_flag(GATE, on); }
    bool label() const { return SBitSystem::is_set(flags, LABEL); }
    void set_label(bool on) { set_flag(LABEL, on); }
    bool event_gate() const { return SBitSystem::is_set(flags, EVENT_GATE); }
    void set_event_gate(bool on) { set_flag(EVENT_GATE, on); }

    static constexpr auto fields() {
        using R = STimelineRecord;
        return std::tuple{engine::field("time", &R::time),
                          engine::field("cmd_hash", &R::cmd_hash),
                          engine::field("object_id", &R::object_id),
                          engine::field("hash", &R::hash),
                          engine::field("s", &R::s),
                          engine::field("f", &R::f),
                          engine::field("f1", &R::f1),
                          engine::field("f2", &R::f2),
                          engine::field("i", &R::i),
                          engine::field("param_hash", &R::param_hash),
                          engine::field("flags", &R::flags),
                          engine::field("event_type", &R::event_type)};
    }

private:
    void set_flag(int bit, bool on) { flags = on ? SBitSystem::set(flags, bit) : SBitSystem::unset(flags, bit); }
};

}  // namespace Vesper
