// SCAFFOLD: bodies come with the dental model.
#include "dental/dental_tools.h"
#include <cctype>
#include <string>
#include "dental/dental_tool.h"
void DentalPlate::add_garbage(engine::Transform&) {}
void DentalPlate::clear() {}
void DentalPlate::remap(const engine::CloneMap& map) { Component::remap(map); }
DentalTool* DentalTools::get_by_name(std::string_view tool_name) const {
    for (const auto& tool : tools) {
        if (!tool) continue;
        std::string name = tool->game_object().name();
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == tool_name) return tool.get();
    }
    return nullptr;
}
void DentalTools::hide_all() {}
void DentalTools::show_tray(std::function<void()>) {}
void DentalTools::hide_tray(bool, std::function<void()>) {}
void DentalTools::hide_xray() {}
void DentalTools::show_garbage_plate(bool) {}
void DentalTools::remap(const engine::CloneMap& map) { Component::remap(map); }
