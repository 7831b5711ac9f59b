// SCAFFOLD: bodies come with the dental model.
#include "dental/patient.h"
#include "dental/tooth.h"
void Patient::set_follow_eyes(bool f) { _follow_eyes = f; }
void Patient::reset() {}
void Patient::show_napkin(bool, engine::GameObject*) {}
void Patient::show_uv_overlay(bool) {}
void Patient::update_braces() {}
void Patient::move_pupil(engine::Transform&, engine::Vec3, engine::Vec3, float, bool) {}
void Patient::late_update() {}
void Patient::remap(const engine::CloneMap& map) { SSerializable::remap(map); }
