// SCAFFOLD: bodies come with the dental model.
#include "dental/treatment.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/tooth.h"
void Treatment::start_procedure(Patient& p, Vesper::World::TreatmentSequenceData proc) {
    patient = &p;
    procedure = std::move(proc);
}
void Treatment::reset() {}
void Treatment::apply_tool() {}
void Treatment::try_treat_tooth(Tooth&, DentalTool&, engine::Vec2) {}
void Treatment::garbage_removed() {}
void Treatment::tooth_removed(Tooth&) {}
void Treatment::xray_target_found() {}
void Treatment::tool_treatment_complete() {}
void Treatment::show_next_tool_group() {}
void Treatment::show_tools(int32_t, int32_t) {}
void Treatment::set_next_tool() {}
void Treatment::tool_group_complete() {}
void Treatment::show_tray() {}
void Treatment::show_tray_complete() {}
void Treatment::activate_disease(int32_t, DentalToolType, bool) {}
float Treatment::update_tool_treatment_progress() { return 0; }
void Treatment::treatment_complete() {}
void Treatment::remap(const engine::CloneMap& map) { Component::remap(map); }
