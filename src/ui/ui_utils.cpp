#include "ui/ui_utils.h"

#include "engine/ui/interface_input.h"

std::vector<engine::Graphic*> UIUtils::GetElementsUnderPoint(engine::Vec2 point) {
    return engine::interface_input().hits_at(point);
}
