#pragma once
// DentalToolType: the kinds of dental tool, and the lower-case names by which procedures and the tray
// name them.
#include <cstdint>
#include <optional>
#include <string_view>

enum class DentalToolType : int32_t {
    Napkin = 0,
    Drill = 1,
    Rinse = 2,
    Spoon = 3,
    Sucker = 4,
    Ultrasound = 5,
    Ultraviolet = 6,
    Tweezers = 7,
    Brush = 8,
    Antiseptic = 9,
    XRay = 10,
    Syringe = 11,
    Scalpel = 12,
    Cottonwool = 13,
    Bowl = 14,
    AntisepticSurgery = 15,
    BracesUp = 16,
    BracesDown = 17,
    Forceps = 18,
    Gel = 19,
    Veneer = 20,
    Braces = 21,
};

// The tool kind a procedure step or tray object names ("napkin", "tweezers", "xray", ...). Exact match:
// the name is not lower-cased here. None for "next" and for an unknown name. The built-in procedures
// leave the gum-surgery tools and the brace halves out, but their tray objects ("Syringe", "Scalpel",
// "AntisepticSurgery", "BracesUp", "BracesDown") give them names a procedure can use too.
std::optional<DentalToolType> dental_tool_type_from_name(std::string_view name);

// The lower-case name of a tool kind, the lower-cased name of its tray object; empty for values outside
// the enumeration.
std::string_view dental_tool_name(DentalToolType type);
