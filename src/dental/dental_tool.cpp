// SCAFFOLD: bodies come with the dental model.
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/tooth.h"
void DentalTool::highlight(bool) {}
void DentalTool::wrong_tool_feedback() {}
void DentalTool::tween_to_apply_position() {}
void DentalTool::tween_to_default_position() {}
void DentalTool::rotate_to_apply_position(float) {}
void DentalTool::rotate_to_default_position(float) {}
void DentalTool::start_effect() {}
void DentalTool::stop_effect() {}
void DentalTool::use_forceps() {}
void DentalTool::stop_using_forceps() {}
void DentalTool::forceps_tooth(Tooth&) {}
void DentalTool::pick_garbage(engine::Transform&) {}
void DentalTool::drop_garbage(DentalPlate&) {}
void DentalTool::drop_tooth(DentalPlate&) {}
void DentalTool::update_tool_load() {}
void DentalTool::reset_tool_load() {}
void DentalTool::awake() {}
void DentalTool::update() {}
void DentalTool::remap(const engine::CloneMap& map) { Component::remap(map); }
