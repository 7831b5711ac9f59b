#include "world/game_system.h"

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "dental/dental_tool_type.h"
#include "engine/scene/scene.h"
#include "presentation/tween/stween_system.h"
#include "presentation/utils/string_utils.h"
#include "world/world_system.h"

namespace Vesper::World {
namespace {

constexpr std::array<GameSystem::ProcedureEntry, 16> PROCEDURES = {{
    {"GiraffeBoyPatient",
     "napkin; next; tweezers; brush,1,2,4,8,9; next; ultrasound,1,2,6,8,4; antiseptic,1,2,4,6,8; next; sucker; "
     "next; braces,1,2,3,4,5,6,7,8,9,10,11,12"},
    {"GiraffeGirlPatient",
     "napkin; next; tweezers; brush,1,2,4,8,9; next; ultrasound,1,2,6,8,4; antiseptic,1,2,4,6,8; next; sucker; "
     "next; braces,1,2,3,4,5,6,7,8,9,10,11,12"},
    {"FoxBoyPatient",
     "napkin; next; tweezers; next; ultrasound,1,2,4,7,9; drill,2,3,7,9,10; next; spoon,2,3,7,9,10; next; "
     "ultraviolet,2,3,7,9,10"},
    {"FoxGirlPatient",
     "napkin; next; tweezers; next; ultrasound,2,3,4,8,10; drill,1,2,4,7,8; next; spoon,1,2,4,7,8; next; "
     "ultraviolet,1,2,4,7,8"},
    {"PandaBoyPatient",
     "napkin; next; tweezers; ultrasound,1,2,6,8,4; next; rinse,1,2,4; antiseptic,1,2,4,6,8; next; sucker; next; "
     "gel,1,2,4; ultraviolet,1,2,4;"},
    {"PandaGirlPatient",
     "napkin; next; tweezers; ultrasound,1,2,6,8,4; next; rinse,1,2,4; antiseptic,1,2,4,6,8; next; sucker; next; "
     "gel,1,2,4; ultraviolet,1,2,4;"},
    {"TigerBoyPatient", "napkin; next; tweezers; next; brush,2,4,7,9,11; antiseptic,2,4,7,9,11"},
    {"TigerGirlPatient", "napkin; next; tweezers; next; brush,2,4,7,9,11; antiseptic,2,4,7,9,11"},
    {"ElephantBoyPatient",
     "napkin; next; sucker; next; ultrasound,1,2,4,7,9; next; drill,1,3,4,9,10; next; spoon,1,3,4,9,10; next; "
     "ultraviolet,1,3,4,9,10"},
    {"ElephantGirlPatient",
     "napkin; next; sucker; next; ultrasound,1,2,4,7,9; next; drill,1,3,4,9,10; next; spoon,1,3,4,9,10; next; "
     "ultraviolet,1,3,4,9,10"},
    {"ZebraBoyPatient",
     "napkin; next; rinse,1,2,4,9; next; gel,1,2,4,9; ultraviolet,1,2,4,9; next; forceps,5,7,11; next; "
     "veneer,5,7,11"},
    {"ZebraGirlPatient",
     "napkin; next; rinse,1,2,4,9; next; gel,1,2,4,9; ultraviolet,1,2,4,9; next; forceps,5,7,11; next; "
     "veneer,5,7,11"},
    {"HareBoyPatient",
     "napkin; next; ultrasound,1,2,4,8,10; drill,2,4,5,11; next; spoon,2,4,5,11; next; ultraviolet,2,4,5,11"},
    {"HareGirlPatient",
     "napkin; next; ultrasound,3,4,7,9; drill,1,3,4,9,10; next; spoon,1,3,4,9,10; next; ultraviolet,1,3,4,9,10"},
    {"MonkeyBoyPatient",
     "napkin; next; tweezers; brush,1,2,6,8,4; next; rinse,1,2,6,8,4; antiseptic,1,2,4,6,8; next; sucker; next; "
     "gel,1,2,6,8,4; ultraviolet,1,2,6,8,4; next; braces,1,2,3,4,5,6,7,8,9,10,11,12"},
    {"MonkeyGirlPatient",
     "napkin; next; tweezers; brush,1,2,6,8,4; next; rinse,1,2,6,8,4; antiseptic,1,2,4,6,8; next; sucker; next; "
     "gel,1,2,6,8,4; ultraviolet,1,2,6,8,4; next; braces,1,2,3,4,5,6,7,8,9,10,11,12"},
}};

std::vector<std::string> split(std::string_view text, char separator) {
    return StringUtils::split_by(text, separator, true).value_or(std::vector<std::string>{});
}

// A decimal 32-bit integer with an optional sign, nothing else around it (the piece is already trimmed).
int32_t parse_tooth_number(std::string_view piece, std::string_view step) {
    std::string_view digits = piece;
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 10);
    if (error == std::errc::result_out_of_range)
        throw std::invalid_argument("procedure step \"" + std::string(step) + "\": tooth number \"" +
                                    std::string(piece) + "\" is outside the 32-bit range");
    if (error != std::errc{} || end != digits.data() + digits.size())
        throw std::invalid_argument("procedure step \"" + std::string(step) + "\": tooth number \"" +
                                    std::string(piece) + "\" is not a decimal integer");
    return value;
}

}  // namespace

std::span<const GameSystem::ProcedureEntry> GameSystem::procedures() { return PROCEDURES; }

std::string_view GameSystem::procedure_for(std::string_view prefab_name) {
    for (const ProcedureEntry& entry : PROCEDURES)
        if (entry.patient == prefab_name) return entry.procedure;
    return {};
}

TreatmentSequenceData GameSystem::parse_procedure(std::string_view procedure) {
    TreatmentSequenceData sequence;
    for (const std::string& step : split(procedure, ';')) {
        const std::vector<std::string> pieces = split(step, ',');
        // A step of bare commas has no piece left, not even a tool name.
        if (pieces.empty()) continue;
        TreatmentToolData tool;
        tool.tool_name = pieces.front();
        tool.tooth_indices.reserve(pieces.size() - 1);
        for (size_t i = 1; i < pieces.size(); ++i) tool.tooth_indices.push_back(parse_tooth_number(pieces[i], step));
        sequence.tool_sequence.push_back(std::move(tool));
    }
    // A text of blanks or bare separators would give the patient nothing to do; like an empty text it gets
    // the default procedure, so every treatment has a tool.
    if (sequence.tool_sequence.empty()) return parse_procedure(DEFAULT_PROCEDURE);
    return sequence;
}

TreatmentSequenceData GameSystem::parse_given_procedure(std::string_view procedure) {
    bool has_step = false;
    for (const std::string& step : split(procedure, ';')) has_step = has_step || !split(step, ',').empty();
    if (!has_step) throw std::invalid_argument("the procedure \"" + std::string(procedure) + "\" has no step");
    TreatmentSequenceData sequence = parse_procedure(procedure);
    for (const TreatmentToolData& tool : sequence.tool_sequence)
        if (tool.tool_name != "next" && !dental_tool_type_from_name(tool.tool_name))
            throw std::invalid_argument("no tool \"" + tool.tool_name + "\" in the tray");
    return sequence;
}

std::string GameSystem::clean_name(std::string_view name) {
    std::string text = StringUtils::remove_all(name, "(Clone)");
    text = StringUtils::remove_all(text, "Side");
    text = StringUtils::remove_all(text, "Patient");
    return std::string(StringUtils::trim(text));
}

void GameSystem::quit_tapped() {
    STweenSystem::stop_all();
    WorldSystem::clear_world();
    engine::scenes().reload_active();
}

void GameSystem::clear() {}

}  // namespace Vesper::World
