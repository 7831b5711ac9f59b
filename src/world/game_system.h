#pragma once
// GameSystem: the patient flow. A tapped animal walks to the office door, its patient is seated in a fresh
// office with a camera zoom, the treatment gets the patient's procedure, and a finished patient is zoomed
// out of and the scene reloaded for the next one. It also holds the procedure language and the procedure
// of every animal: a procedure is a text of tool steps, such as "napkin; next; brush,2,4", that
// parse_procedure turns into the ordered steps the treatment walks through.
//
// Every multi-step sequence runs on tweens and delayed calls bound to the objects it moves, and its
// callbacks hold handles, so a reload in the middle ends it without touching what was destroyed.
#include <span>
#include <string>
#include <string_view>

#include "world/treatment_sequence_data.h"

class Patient;
class WaitingPatient;
namespace engine {
class SpriteRenderer;
}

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
    // The same for a procedure someone typed (a command line): std::invalid_argument too for a text
    // without any step and for a step naming a tool the tray does not have.
    static TreatmentSequenceData parse_given_procedure(std::string_view procedure);

    // `name` without every "(Clone)", then every "Side", then every "Patient", then trimmed of white
    // space: "FoxBoyPatient(Clone)" gives "FoxBoy".
    static std::string clean_name(std::string_view name);

    // The hallway tap: `character` steps down to the walk line, walks to the office door with the camera
    // following and the screen going dark, and its patient is seated (prepare_patient).
    static void walk_to_office(WaitingPatient& character);
    // Seats a new patient made from `patient_prefab` in a fresh office (the office design changes after
    // every fifth patient of the process) and zooms in; start_treatment runs when the zoom ends.
    static void prepare_patient(const Patient& patient_prefab);
    // Sets the patient and the treatment up and starts the patient's procedure (an override first, then
    // the built-in table); shows the home button. A patient without teeth, or a procedure without any
    // tool, gets DEFAULT_PROCEDURE (one log line).
    static void start_treatment(Patient& patient);
    // The treatment is done: celebration, zoom out, and a second later the scene reloads.
    static void patient_complete(Patient& patient);
    // The engine's time scale to `new_scale`, at once for a `scaling_time` below the float epsilon,
    // otherwise over that many seconds of real time.
    static void scale_time(float new_scale, float scaling_time);
    // A copy of GamePrefabs.sprite_highlight under `parent`, drawing parent's sprite at its origin with the
    // template's scale; nullptr (one log line) when the catalogue has no such template.
    static engine::SpriteRenderer* highlight_sprite(engine::SpriteRenderer& parent);

    // Run-time procedures that replace the table's for this game context: by exact template name, or "*"
    // for every patient; an exact name wins over "*". Setting a key again replaces its text.
    static void set_procedure_override(std::string template_or_star, std::string text);
    static void clear_procedure_overrides();
    // The text start_treatment uses for `prefab_name`: its override, the "*" override, or the table's.
    static std::string procedure_text(std::string_view prefab_name);

    // Leaves the current treatment: every tween stopped, the world cleared, the active scene reloaded.
    static void quit_tapped();

    // Run with the other systems when the world is cleared. The flow keeps no state between patients, so
    // there is nothing to reset.
    static void clear();
};

}  // namespace Vesper::World
