// The procedure language on any text, as the treatment reads a patient's procedure: a tooth number that is
// not a decimal 32-bit integer is refused with std::invalid_argument; anything else gives at least one step,
// each with a tool name.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "support/fuzz_support.h"
#include "world/game_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Vesper::World::TreatmentSequenceData sequence = Vesper::World::GameSystem::parse_procedure(text);
        if (sequence.tool_sequence.empty()) fuzz_support::fail("a procedure without steps");
        for (const auto& step : sequence.tool_sequence)
            if (step.tool_name.empty()) fuzz_support::fail("a step without a tool name");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
