#include "dental/dental_tool_type.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace {

using enum DentalToolType;

TEST(DentalToolType, ValuesAndNamesOfEveryKind) {
    struct Case {
        DentalToolType type;
        int32_t value;
        std::string_view name;
    };
    const Case cases[] = {
        {Napkin, 0, "napkin"},
        {Drill, 1, "drill"},
        {Rinse, 2, "rinse"},
        {Spoon, 3, "spoon"},
        {Sucker, 4, "sucker"},
        {Ultrasound, 5, "ultrasound"},
        {Ultraviolet, 6, "ultraviolet"},
        {Tweezers, 7, "tweezers"},
        {Brush, 8, "brush"},
        {Antiseptic, 9, "antiseptic"},
        {XRay, 10, "xray"},
        {Syringe, 11, "syringe"},
        {Scalpel, 12, "scalpel"},
        {Cottonwool, 13, "cottonwool"},
        {Bowl, 14, "bowl"},
        {AntisepticSurgery, 15, "antisepticsurgery"},
        {BracesUp, 16, "bracesup"},
        {BracesDown, 17, "bracesdown"},
        {Forceps, 18, "forceps"},
        {Gel, 19, "gel"},
        {Veneer, 20, "veneer"},
        {Braces, 21, "braces"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(static_cast<int32_t>(c.type), c.value) << c.name;
        EXPECT_EQ(dental_tool_name(c.type), c.name) << c.value;
        EXPECT_EQ(dental_tool_type_from_name(c.name), c.type) << c.name;
    }
}

TEST(DentalToolType, NameLookupIsExact) {
    for (std::string_view name : {"next", "", "Napkin", "NAPKIN", " napkin", "napkin ", "Syringe", "bracesUp", "x-ray"})
        EXPECT_FALSE(dental_tool_type_from_name(name).has_value()) << '"' << name << '"';
    EXPECT_TRUE(dental_tool_name(static_cast<DentalToolType>(22)).empty());
    EXPECT_TRUE(dental_tool_name(static_cast<DentalToolType>(-1)).empty());
}

}  // namespace
