#pragma once
// Sorting layers: named draw bands, drawn in the order they were added. "Default" has id 0 and is first.
// The list belongs to the engine context (the content adds its layers at start); adding a name twice is
// harmless.
#include <string>
#include <string_view>

namespace engine {

class SortingLayers {
public:
    static constexpr int DEFAULT_ID = 0;

    // Adds a layer drawn above every existing one (or finds it); returns its id.
    static int add(std::string_view name);
    // The id of a layer by name; an unknown name gives the default layer's id and one log line.
    static int id_of(std::string_view name);
    // The name of a layer, or empty text for an unknown id.
    static std::string name_of(int id);
    // Draw position of a layer: 0 for the first, higher is drawn later (in front); unknown ids draw as Default.
    static int order_of(int id);
    static bool contains(std::string_view name);
    static int count();
};

}  // namespace engine
