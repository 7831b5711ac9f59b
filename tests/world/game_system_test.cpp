#include "world/game_system.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dental/dental_tool_type.h"
#include "engine/core/record.h"

namespace {

using Vesper::World::GameSystem;
using Vesper::World::TreatmentSequenceData;
using Vesper::World::TreatmentToolData;
using Steps = std::vector<TreatmentToolData>;

Steps parse(std::string_view text) { return GameSystem::parse_procedure(text).tool_sequence; }

TEST(GameSystemProcedures, EveryAnimalHasABoyAndAGirlProcedure) {
    std::set<std::string> expected;
    for (const char* animal : {"Giraffe", "Fox", "Panda", "Tiger", "Elephant", "Zebra", "Hare", "Monkey"})
        for (const char* kind : {"Boy", "Girl"}) expected.insert(std::string(animal) + kind + "Patient");
    std::set<std::string> found;
    for (const auto& entry : GameSystem::procedures()) {
        found.insert(std::string(entry.patient));
        EXPECT_EQ(GameSystem::procedure_for(entry.patient), entry.procedure);
    }
    EXPECT_EQ(GameSystem::procedures().size(), 16u);
    EXPECT_EQ(found, expected);
}

// The built-in procedures parse cleanly and only ask for what a tray and a mouth of twelve teeth hold.
TEST(GameSystemProcedures, EveryBuiltInProcedureParsesIntoTrayToolsAndValidTeeth) {
    for (const auto& entry : GameSystem::procedures()) {
        SCOPED_TRACE(std::string(entry.patient));
        Steps steps;
        ASSERT_NO_THROW(steps = parse(entry.procedure));
        ASSERT_GE(steps.size(), 2u);
        EXPECT_EQ(steps[0], (TreatmentToolData{"napkin", {}}));
        EXPECT_EQ(steps[1].tool_name, "next");
        bool group_has_tool = false;
        for (const TreatmentToolData& step : steps) {
            if (step.tool_name == "next") {
                EXPECT_TRUE(group_has_tool) << "an empty group";
                EXPECT_TRUE(step.tooth_indices.empty());
                group_has_tool = false;
                continue;
            }
            group_has_tool = true;
            EXPECT_TRUE(dental_tool_type_from_name(step.tool_name).has_value()) << step.tool_name;
            for (int32_t tooth : step.tooth_indices) {
                EXPECT_GE(tooth, 1) << step.tool_name;
                EXPECT_LE(tooth, 12) << step.tool_name;
            }
        }
    }
}

TEST(GameSystemProcedures, LookupIsByExactTemplateName) {
    EXPECT_EQ(GameSystem::procedure_for("TigerGirlPatient"),
              "napkin; next; tweezers; next; brush,2,4,7,9,11; antiseptic,2,4,7,9,11");
    for (const char* name : {"", "tigergirlpatient", "TigerGirl", "TigerGirlPatient(Clone)", " TigerGirlPatient"})
        EXPECT_TRUE(GameSystem::procedure_for(name).empty()) << '"' << name << '"';
    // An unknown patient is treated with the default procedure.
    EXPECT_EQ(parse(GameSystem::procedure_for("DragonBoyPatient")), parse(GameSystem::DEFAULT_PROCEDURE));
}

TEST(GameSystemParse, TrailingSeparatorAddsNoStepAndTeethKeepTheirOrder) {
    const Steps panda = parse(GameSystem::procedure_for("PandaBoyPatient"));
    ASSERT_EQ(panda.size(), 12u);
    EXPECT_EQ(panda.back(), (TreatmentToolData{"ultraviolet", {1, 2, 4}}));
    EXPECT_EQ(panda[3], (TreatmentToolData{"ultrasound", {1, 2, 6, 8, 4}}));
}

TEST(GameSystemParse, WholeProcedureStepByStep) {
    EXPECT_EQ(parse(GameSystem::procedure_for("ZebraGirlPatient")), (Steps{{"napkin", {}},
                                                                           {"next", {}},
                                                                           {"rinse", {1, 2, 4, 9}},
                                                                           {"next", {}},
                                                                           {"gel", {1, 2, 4, 9}},
                                                                           {"ultraviolet", {1, 2, 4, 9}},
                                                                           {"next", {}},
                                                                           {"forceps", {5, 7, 11}},
                                                                           {"next", {}},
                                                                           {"veneer", {5, 7, 11}}}));
}

TEST(GameSystemParse, TextWithoutStepsGetsTheDefaultProcedure) {
    const Steps napkin_only{{"napkin", {}}, {"next", {}}};
    for (const char* text : {"", " ", "\t\n", ";", " ; ;; ", ",", " , ;,,"})
        EXPECT_EQ(parse(text), napkin_only) << '"' << text << '"';
}

TEST(GameSystemParse, BlanksAndEmptyPiecesAreDropped) {
    const Steps plain = parse("brush,2,4");
    ASSERT_EQ(plain, (Steps{{"brush", {2, 4}}}));
    for (const char* text : {" brush , 2 ,, 4 ", "\tbrush,2,4,", ";; brush,,2, ,4;;", "brush ,2\n,4 ; , "})
        EXPECT_EQ(parse(text), plain) << '"' << text << '"';
    // Signs are part of a decimal number.
    EXPECT_EQ(parse("drill,+3,-2"), (Steps{{"drill", {3, -2}}}));
    EXPECT_EQ(parse("drill,2147483647,-2147483648"), (Steps{{"drill", {2147483647, -2147483647 - 1}}}));
}

TEST(GameSystemParse, ToothPieceThatIsNotADecimalIntegerIsAFormatError) {
    for (const char* piece :
         {"x", "2.5", "0x3", "3a", "1 2", "--1", "+-1", "+", "-", "2147483648", "-2147483649", "99999999999"}) {
        const std::string text = std::string("napkin; next; brush,1,") + piece + ",4";
        try {
            parse(text);
            ADD_FAILURE() << "no error for \"" << piece << '"';
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find('"' + std::string(piece) + '"'), std::string::npos) << message;
            EXPECT_NE(message.find("brush,1,"), std::string::npos) << message;
        }
    }
}

TEST(GameSystemParse, SequenceIsARecordWithStableJson) {
    const TreatmentSequenceData sequence = GameSystem::parse_procedure("napkin; next; drill,3,1");
    const std::string json = engine::record_to_json(sequence, false);
    EXPECT_EQ(json,
              R"({"tool_sequence":[{"tool_name":"napkin","tooth_indices":[]},{"tool_name":"next","tooth_indices":[]},)"
              R"({"tool_name":"drill","tooth_indices":[3,1]}]})");
    TreatmentSequenceData read;
    ASSERT_TRUE(engine::record_from_json(json, read));
    EXPECT_EQ(read, sequence);
}

TEST(GameSystemCleanName, RemovesCloneSideAndPatientThenTrims) {
    struct Case {
        const char* name;
        const char* cleaned;
    };
    const Case cases[] = {
        {"HareGirlPatient(Clone)", "HareGirl"},
        {"FoxBoySide", "FoxBoy"},
        {"FoxBoyPatient(Clone)", "FoxBoy"},
        {"  PandaGirlSidePatient(Clone)(Clone) ", "PandaGirl"},
        {"Patient", ""},
        {"MonkeyBoy", "MonkeyBoy"},
        {"", ""},
        // Each word goes in one pass, in order: a "Side" made up by removing "(Clone)" goes too, a
        // "(Clone)" made up later stays.
        {"Si(Clone)de Tiger", "Tiger"},
        {"(ClPatientone)", "(Clone)"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameSystem::clean_name(c.name), c.cleaned) << '"' << c.name << '"';
}

}  // namespace
