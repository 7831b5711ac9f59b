#pragma once
// The rig of every waiting animal: which parts it has, where they hang and how big their sprites are.
// Sprites are drawn with their pivot at the bottom centre, except the legs, which hang from the hip
// (pivot at the top centre). Sizes are world units at the object's scale 1.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace content {

struct CharacterPart {
    std::string_view name;    // object name: "Body", "Head", "Ears", "Tail", "LegFront", ...
    std::string_view parent;  // path of the parent part from the animal's root; empty for the root
    engine::Vec3 position;    // local position under the parent
    engine::Vec2 size;        // the sprite's size; zero for a grouping object
    int sorting_order = 0;    // in the "Player" layer
    bool drawn = true;        // false for a grouping object without a sprite ("Legs")
    bool hangs = false;       // pivot at the top centre
};

// The parts of the animal (kind index into ANIMAL_KINDS), parents before children. Every animal has a
// body, head, ears, tail and two legs under "Legs"; the giraffe has a neck, the elephant a trunk and the
// zebra its stripes as parts of their own. Girls are drawn 5% smaller.
std::vector<CharacterPart> character_parts(int kind_index, bool girl);
// "Characters/FoxGirl/ears" for ("FoxGirl", "Ears").
std::string part_sprite_name(std::string_view animal, std::string_view part);

// The rectangle around all sprites, centred horizontally on `center_x`, from the feet (y 0) up.
struct CharacterBounds {
    float center_x = 0.0f;
    engine::Vec2 size;
};
CharacterBounds character_bounds(int kind_index, bool girl);

}  // namespace content
