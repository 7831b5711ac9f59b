#pragma once
// UIUtils: the interface elements under a screen point, and the first of them that yields a component.
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"

class UIUtils {
public:
    // Where a component is looked for, starting at a hit element.
    enum class ElementSearchType { Self = 0, SelfOrAncestors = 1, SelfOrDescendants = 2 };

    // Every interface element hit at the screen point (pixels, origin bottom-left), front-most first.
    static std::vector<engine::Graphic*> GetElementsUnderPoint(engine::Vec2 point);

    // The `T` of the front-most hit that yields one by `search_type`; nullptr when none does.
    template <class T>
    static T* GetElementUnderPoint(engine::Vec2 point, ElementSearchType search_type) {
        for (engine::Graphic* hit : GetElementsUnderPoint(point))
            if (T* found = find_from<T>(hit->game_object(), search_type)) return found;
        return nullptr;
    }

private:
    template <class T>
    static T* find_from(const engine::GameObject& object, ElementSearchType search_type);
};

template <class T>
T* UIUtils::find_from(const engine::GameObject& object, ElementSearchType search_type) {
    switch (search_type) {
        case ElementSearchType::Self:
            return object.get_component<T>();
        case ElementSearchType::SelfOrAncestors:
            return object.get_component_in_parent<T>();
        case ElementSearchType::SelfOrDescendants:
            return object.get_component_in_children<T>();
    }
    return nullptr;
}
