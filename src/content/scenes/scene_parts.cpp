#include "content/scenes/scene_parts.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {

engine::GameObject* node(const std::string& name, engine::Transform* parent, engine::Vec3 at) {
    engine::GameObject* o = engine::GameObject::create(name, parent);
    o->transform().set_local_position(at);
    return o;
}

engine::Image* popup(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size) {
    engine::Image* img = image(name, parent, at, size, "UI/popup");
    img->set_type(engine::Image::Type::Sliced);
    return img;
}

engine::GameObject* panel(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                          engine::Vec2 anchor) {
    engine::GameObject* o = engine::GameObject::create(name, &parent);
    auto* rect = o->add_component<engine::RectTransform>();
    rect->set_anchor_min(anchor);
    rect->set_anchor_max(anchor);
    rect->set_size_delta(size);
    rect->set_anchored_position(at);
    return o;
}

engine::GameObject* full_panel(const std::string& name, engine::Transform& parent) {
    engine::GameObject* o = engine::GameObject::create(name, &parent);
    auto* rect = o->add_component<engine::RectTransform>();
    rect->set_anchor_min({0.0f, 0.0f});
    rect->set_anchor_max({1.0f, 1.0f});
    rect->set_size_delta({0.0f, 0.0f});
    rect->set_anchored_position({0.0f, 0.0f});
    return o;
}

engine::Image* image(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                     const std::string& sprite, engine::Vec2 anchor) {
    auto* img = panel(name, parent, at, size, anchor)->add_component<engine::Image>();
    img->set_sprite(sprite);
    return img;
}

engine::Button* button(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                       const std::string& sprite, engine::Vec2 anchor) {
    return image(name, parent, at, size, sprite, anchor)->game_object().add_component<engine::Button>();
}

engine::Text* label(const std::string& name, engine::Transform& parent, engine::Vec2 at, engine::Vec2 size,
                    const std::string& text, int font_size) {
    auto* t = panel(name, parent, at, size)->add_component<engine::Text>();
    t->set_text(text);
    t->set_font_size(font_size);
    t->set_min_font_size(std::max(LABEL_MIN_FONT_SIZE,
                                  static_cast<int>(std::lround(static_cast<float>(font_size) * LABEL_SHRINK_FLOOR))));
    t->set_alignment(engine::TextAnchor::MiddleCenter);
    t->set_raycast_target(false);
    t->set_color(LABEL_COLOR);
    return t;
}

}  // namespace content
