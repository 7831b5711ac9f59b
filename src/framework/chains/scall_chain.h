#pragma once
// SCallChain: steps run in order, with named resume points where a run stops until someone resumes it.
// Resuming is re-entrant: a step may resume its own resume point before it returns (a load that finishes
// at once), and every step still runs exactly once, in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vesper {

class SCallChain : public std::enable_shared_from_this<SCallChain> {
public:
    using Action = std::function<void()>;

    // Appends a step.
    void add(Action a);
    // Appends a resume point named `action_name`; a name added again moves to the new point.
    void add_resume(const std::string& action_name);
    // Runs steps from the current position until the end or a resume point.
    void go();
    // Continues after the named resume point; an unknown name throws KeyNotFound and runs nothing.
    void resume(const std::string& action_name);
    // Continues after the current position (the resume point the run stopped on).
    void resume();

    // One slot per step or resume point, in order.
    struct Slot {
        Action step;
        bool resume_point = false;
    };
    const std::vector<Slot>& actions() const { return _actions; }
    // Position of the next slot to run.
    int32_t index() const { return _index; }
    int32_t slot_count() const { return static_cast<int32_t>(_actions.size()); }
    bool finished() const { return _index >= slot_count(); }

private:
    std::vector<Slot> _actions;
    std::unordered_map<std::string, int32_t> _name_dict;
    int32_t _index = 0;
};

}  // namespace Vesper
