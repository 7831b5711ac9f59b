#pragma once
// Treatment: the dental treatment of the patient in the chair. It shows every disease of the procedure at
// once, then walks the procedure group by group ("next" ends a group): lays out the group's tools in the
// tray, names the tool to use now (next_tool), highlights it and its teeth, takes each application from
// the touch handling and moves on until the procedure is used up; then it hands the patient back to the
// patient flow.
#include <cstdint>
#include <vector>

#include "dental/dental_tool_type.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "world/treatment_sequence_data.h"

class DentalTool;
class DentalTools;
class GumSurgery;
class Patient;
class Tooth;
class ToolTutorial;

class Treatment : public engine::Component {
public:
    engine::Ref<DentalTools> tools;
    // The close-up of the gum the x-ray step opens.
    engine::Ref<GumSurgery> gum_surgery;
    // The pointing finger, shown as the tray arrives for the first entries of an early session.
    engine::Ref<ToolTutorial> tool_tutorial;
    Vesper::World::TreatmentSequenceData procedure;
    engine::Ref<Patient> patient;
    engine::Ref<DentalTool> next_tool;
    int32_t tool_index = 0;
    bool is_treatment_complete = false;
    std::vector<engine::Ref<Tooth>> next_tool_teeth;

    void start_procedure(Patient& patient_, Vesper::World::TreatmentSequenceData proc);
    // Hides the tray at once.
    void reset();
    // The dragged tool reached the patient (tools applied to the character).
    void apply_tool();
    // Once per frame and tooth while a tooth tool is over `tooth`; `drag` is the tool's world movement
    // in this frame.
    void try_treat_tooth(Tooth& tooth, DentalTool& tool, engine::Vec2 drag);
    void garbage_removed();
    void tooth_removed(Tooth& tooth);
    void xray_target_found();
    void tool_treatment_complete();

    int32_t treatment_teeth_count() const { return _treatment_teeth_count; }
    int32_t treated_teeth_count() const { return _treated_teeth_count; }

    void remap(const engine::CloneMap& map) override;

private:
    void show_next_tool_group();
    void show_tools(int32_t start_index, int32_t end_index);
    void set_next_tool();
    void tool_group_complete();
    void show_tray();
    void show_tray_complete();
    // The x-ray view closes, its entry completes and the close-up opens in the patient's variant.
    void show_gum_surgery();
    void activate_disease(int32_t tooth_index, DentalToolType tool_type, bool highlight);
    float update_tool_treatment_progress();
    void treatment_complete();

    // The tray tool an entry names (its name lower-cased), or nullptr.
    DentalTool* tool_of(int32_t entry_index) const;
    // Keeps, for every entry, the tooth indices that lie among the patient's teeth (each other one logged),
    // as many as there is room for: veneers up to the holder's free slots, pulled teeth up to the plate's
    // places (one line for what is left out).
    void check_tooth_numbers();
    // Caps the veneer and forceps entries to the slots and places the tray has; a tooth an earlier veneer
    // entry names is left out of a later one.
    void cap_to_room();
    // Whether the current entry has nothing to work on: a tooth tool without valid teeth, tweezers
    // with no garbage left to pick (none, or all of it already on the plate or cleared away).
    bool nothing_to_treat() const;
    // Whether the group from the current entry to its end has a tool that is picked from the tray: a group
    // of only the x-ray (which comes in by itself) needs none.
    bool group_needs_tray() const;
    // The tray slides out, then the entry is finished.
    void hide_tray_then_complete();
    // After `seconds`, the garbage plate leaves and the entry is finished.
    void hide_plate_then_complete(float seconds);

    int32_t _next_group_index = 0;
    int32_t _treatment_teeth_count = 0;
    int32_t _treated_teeth_count = 0;
    // Per entry of procedure.tool_sequence: its tooth numbers as indices into the patient's teeth, the
    // ones outside them left out.
    std::vector<std::vector<int32_t>> _entry_teeth;
};
