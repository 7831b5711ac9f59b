#pragma once
// GameSystem: the patient flow. This part holds the procedure language and the procedure of every animal:
// a procedure is a text of tool steps, such as "napkin; next; brush,2,4", that parse_procedure turns into
// the ordered steps the treatment walks through.
#include <span>
#include <string>
#include <string_view>

#include "world/treatment_sequence_data.h"

class Patient;

namespace Vesper::World {

class GameSystem {
public:
    // The procedure of a patient without one of its own, and of a text that holds no step.
    static constexpr std::string_view DEFAULT_PROCEDURE = "napkin; next";

    // One row of the procedure table: a patient template name and its procedure text.
    struct ProcedureEntry {
        std::string_view patient;
        std::string_view procedure;
    };

    // Every built-in procedure, one per patient template, boy and girl of each animal.
    static std::span<const ProcedureEntry> procedures();
    // The procedure of the patient template named exactly `prefab_name` (case-sensitive); empty text for a
    // name that has none, which parse_procedure reads as DEFAULT_PROCEDURE.
    static std::string_view procedure_for(std::string_view prefab_name);

    // The steps of `procedure`: steps split at ';', pieces at ','; every step and piece trimmed of white
    // space and dropped when empty. A step's first piece is its tool name, the rest are decimal tooth
    // numbers in the written order. A text without any step is read as DEFAULT_PROCEDURE.
    // std::invalid_argument, naming the step and the piece, for a tooth number that is not a decimal
    // 32-bit integer.
    static TreatmentSequenceData parse_procedure(std::string_view procedure);

    // `name` without every "(Clone)", then every "Side", then every "Patient", then trimmed of white
    // space: "FoxBoyPatient(Clone)" gives "FoxBoy".
    static std::string clean_name(std::string_view name);

    // The treatment of `patient` is over: the patient flow takes it from here. For now it only logs.
    static void patient_complete(Patient& patient);

    // Leaves the current treatment: every tween stopped, the world cleared, the active scene reloaded.
    static void quit_tapped();

    // Run with the other systems when the world is cleared. The flow keeps no state between patients, so
    // there is nothing to reset.
    static void clear();
};

}  // namespace Vesper::World
