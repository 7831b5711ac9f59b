#pragma once
// Small builders for scene objects: interface elements under a canvas, plain nodes at a place.
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace content {

// An empty node under `parent` (top level when null) at local position `at`.
engine::GameObject* node(const std::string& name, engine::Transform* parent, engine::Vec3 at = {});

// An interface rectangle of `size` canvas units whose centre sits `at` from its anchor point, the
// anchor given as a fraction of the parent's rectangle ((0.5, 0.5) its centre, (0.5, 1) its top edge).
engine::GameObject* panel(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                          engine::Vec2 anchor = {0.5f, 0.5f});
// A rectangle stretched over the whole parent.
engine::GameObject* full_panel(const std::string& name, engine::Transform& parent);
// An image drawing `sprite` (empty: a plain rectangle).
engine::Image* image(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                     const std::string& sprite, engine::Vec2 anchor = {0.5f, 0.5f});
// A button with its image.
engine::Button* button(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                       const std::string& sprite, engine::Vec2 anchor = {0.5f, 0.5f});
// A dialog's background: the popup sprite, sliced so its rounded frame keeps its width at any size.
engine::Image* popup(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size);
// The colour of every label: a dark brown that reads on the light popups and the coloured buttons.
inline constexpr engine::Color LABEL_COLOR{0.24f, 0.16f, 0.1f, 1.0f};
// The smallest a label's text is set at where its words do not fit at the label's size: three fifths of
// that size, never under LABEL_MIN_FONT_SIZE canvas units (small print a parent still reads easily).
inline constexpr float LABEL_SHRINK_FLOOR = 0.6f;
inline constexpr int LABEL_MIN_FONT_SIZE = 18;
// A label centred in its rectangle, in the label colour; its text shrinks to fit and wraps at spaces.
engine::Text* label(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int font_size);

}  // namespace content
