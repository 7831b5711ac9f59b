#include "content/templates/character_parts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

#include "content/templates/templates.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

// Sizes of one kind: body, legs (height), head, ears, tail; and the extra part where there is one.
struct KindShape {
    Vec2 body;
    float leg_height;
    Vec2 head;
    Vec2 ears;
    Vec2 tail;
    Vec2 extra;  // giraffe neck, elephant trunk; zebra stripes take the body's size
};

constexpr std::array<KindShape, 8> SHAPES = {{
    {{1.6f, 1.2f}, 1.4f, {0.9f, 0.8f}, {0.8f, 0.5f}, {0.2f, 0.9f}, {0.5f, 1.6f}},  // Giraffe
    {{1.4f, 1.0f}, 0.6f, {1.0f, 0.9f}, {1.0f, 0.6f}, {1.0f, 0.5f}, {}},            // Fox
    {{1.6f, 1.4f}, 0.5f, {1.3f, 1.1f}, {1.4f, 0.4f}, {0.3f, 0.3f}, {}},            // Panda
    {{1.6f, 1.2f}, 0.6f, {1.2f, 1.0f}, {1.2f, 0.4f}, {0.3f, 1.1f}, {}},            // Tiger
    {{2.0f, 1.6f}, 0.8f, {1.5f, 1.3f}, {2.4f, 1.2f}, {0.2f, 0.8f}, {0.5f, 1.4f}},  // Elephant
    {{1.6f, 1.2f}, 1.0f, {0.9f, 1.0f}, {0.8f, 0.5f}, {0.2f, 0.9f}, {}},            // Zebra
    {{1.2f, 1.0f}, 0.5f, {0.9f, 0.9f}, {0.8f, 1.2f}, {0.4f, 0.4f}, {}},            // Hare
    {{1.2f, 1.2f}, 0.6f, {1.1f, 1.0f}, {1.5f, 0.4f}, {0.3f, 1.2f}, {}},            // Monkey
}};

constexpr int GIRAFFE = 0;
constexpr int ELEPHANT = 4;
constexpr int ZEBRA = 5;
constexpr float GIRL_SCALE = 0.95f;
constexpr float LEG_WIDTH = 0.3f;

}  // namespace

std::vector<CharacterPart> character_parts(int kind_index, bool girl) {
    const KindShape& base = SHAPES.at(static_cast<size_t>(kind_index));
    const float k = girl ? GIRL_SCALE : 1.0f;
    const Vec2 body = base.body * k;
    const float leg = base.leg_height * k;
    const Vec2 head = base.head * k;
    const Vec2 ears = base.ears * k;
    const Vec2 tail = base.tail * k;
    const Vec2 extra = base.extra * k;
    const Vec2 legs_size{LEG_WIDTH * k, leg};

    std::vector<CharacterPart> parts;
    parts.push_back({"Legs", "", {0.0f, 0.0f, 0.0f}, {}, 0, false, false});
    parts.push_back({"LegBack", "Legs", {-body.x * 0.3f, leg, 0.0f}, legs_size, 0, true, true});
    parts.push_back({"LegFront", "Legs", {body.x * 0.3f, leg, 0.0f}, legs_size, 2, true, true});
    parts.push_back({"Tail", "", {-body.x * 0.5f, leg + body.y * 0.5f, 0.0f}, tail, 1, true, false});
    parts.push_back({"Body", "", {0.0f, leg, 0.0f}, body, 3, true, false});
    if (kind_index == ZEBRA) parts.push_back({"Stripes", "Body", {0.0f, 0.0f, 0.0f}, body, 4, true, false});
    float head_y = leg + body.y * 0.8f;
    const float head_x = body.x * 0.3f;
    if (kind_index == GIRAFFE) {
        parts.push_back({"Neck", "", {head_x, leg + body.y * 0.7f, 0.0f}, extra, 5, true, false});
        head_y = leg + body.y * 0.7f + extra.y * 0.9f;
    }
    parts.push_back({"Head", "", {head_x, head_y, 0.0f}, head, 7, true, false});
    parts.push_back({"Ears", "Head", {0.0f, head.y * 0.7f, 0.0f}, ears, 6, true, false});
    if (kind_index == ELEPHANT)
        parts.push_back({"Trunk", "Head", {head.x * 0.3f, -extra.y * 0.6f, 0.0f}, extra, 8, true, false});
    return parts;
}

std::string part_sprite_name(std::string_view animal, std::string_view part) {
    std::string lower(part);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "Characters/" + std::string(animal) + "/" + lower;
}

CharacterBounds character_bounds(int kind_index, bool girl) {
    const std::vector<CharacterPart> parts = character_parts(kind_index, girl);
    float min_x = std::numeric_limits<float>::max(), max_x = std::numeric_limits<float>::lowest();
    float max_y = 0.0f;
    for (const CharacterPart& part : parts) {
        if (!part.drawn) continue;
        Vec3 origin = part.position;
        // Parents are at most one level up and come first in the list.
        for (const CharacterPart& other : parts)
            if (!part.parent.empty() && other.name == part.parent.substr(part.parent.rfind('/') + 1))
                origin = origin + other.position;
        min_x = std::min(min_x, origin.x - part.size.x * 0.5f);
        max_x = std::max(max_x, origin.x + part.size.x * 0.5f);
        max_y = std::max(max_y, part.hangs ? origin.y : origin.y + part.size.y);
    }
    return {(min_x + max_x) * 0.5f, {max_x - min_x, max_y}};
}

}  // namespace content
