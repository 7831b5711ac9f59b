#include "dental/dental_tool_type.h"

#include <array>
#include <utility>

namespace {

using enum DentalToolType;

// Every kind and its name, in enumeration order.
constexpr std::array<std::pair<DentalToolType, std::string_view>, 22> NAMED_TOOLS = {{
    {Napkin, "napkin"},
    {Drill, "drill"},
    {Rinse, "rinse"},
    {Spoon, "spoon"},
    {Sucker, "sucker"},
    {Ultrasound, "ultrasound"},
    {Ultraviolet, "ultraviolet"},
    {Tweezers, "tweezers"},
    {Brush, "brush"},
    {Antiseptic, "antiseptic"},
    {XRay, "xray"},
    {Syringe, "syringe"},
    {Scalpel, "scalpel"},
    {Cottonwool, "cottonwool"},
    {Bowl, "bowl"},
    {AntisepticSurgery, "antisepticsurgery"},
    {BracesUp, "bracesup"},
    {BracesDown, "bracesdown"},
    {Forceps, "forceps"},
    {Gel, "gel"},
    {Veneer, "veneer"},
    {Braces, "braces"},
}};

}  // namespace

std::optional<DentalToolType> dental_tool_type_from_name(std::string_view name) {
    for (const auto& [type, tool_name] : NAMED_TOOLS)
        if (tool_name == name) return type;
    return std::nullopt;
}

std::string_view dental_tool_name(DentalToolType type) {
    for (const auto& [named_type, tool_name] : NAMED_TOOLS)
        if (named_type == type) return tool_name;
    return {};
}
