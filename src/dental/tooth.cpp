// SCAFFOLD: bodies come with the dental model.
#include "dental/tooth.h"
#include "dental/dental_tool.h"
engine::GameObject* Tooth::cavities_prep() const { return nullptr; }
void Tooth::init() {}
float Tooth::treat_stone(float) { return 0; }
float Tooth::drill_cavities(float) { return 0; }
float Tooth::treat_cavities_prep(float) { return 0; }
float Tooth::treat_ultraviolet(float) { return 0; }
float Tooth::treat_brush(float) { return 0; }
float Tooth::treat_antiseptic(float) { return 0; }
float Tooth::rinse(float) { return 0; }
float Tooth::gel(float) { return 0; }
float Tooth::forceps(float) { return 0; }
void Tooth::highlight(bool) {}
void Tooth::enable_uv_view(bool) {}
void Tooth::make_veneer(DentalTool&) {}
void Tooth::highlight_veneer() {}
void Tooth::install_veneer() {}
void Tooth::install_braces(DentalTool&) {}
void Tooth::remap(const engine::CloneMap& map) { Component::remap(map); }
