#pragma once
// DelayedCallUpdateSystem: callbacks run after a delay in scaled game time, ticked by the frame loop.
// While the time scale is 0 nothing advances; a delay of 0 or less runs at the next update.
#include <cstdint>
#include <functional>

#include "framework/pools/supdate_array.h"

namespace Vesper::World {

class DelayedCallUpdateSystem {
public:
    using Call = std::function<void()>;

    static constexpr int CLEANUP_TICK = 17;

    // Stops every update while set.
    static bool& paused();

    // Runs `call` once `time` seconds of scaled time have passed.
    static void schedule_delayed_call(float time, Call call);
    // Advances every pending call by the scaled frame time and runs those that are due.
    static void update();
    // Drops every pending call; the tick goes back to 0 and pausing ends.
    static void clear();

    static ::Vesper::SUpdateArray<Call>& objects();
    static int32_t update_tick();
};

}  // namespace Vesper::World
