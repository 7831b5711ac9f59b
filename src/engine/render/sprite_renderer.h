#pragma once
// A sprite drawn in the world: a sprite by name, tinted by a colour, optionally mirrored.
#include <string>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    // The sprite's name in the packaged art; empty draws nothing.
    const std::string& sprite() const { return _sprite; }
    void set_sprite(std::string sprite) { _sprite = std::move(sprite); }
    // Tint multiplied into the sprite; opaque white draws it as authored.
    Color color() const { return _color; }
    void set_color(Color color) { _color = color; }
    bool flip_x() const { return _flip_x; }
    void set_flip_x(bool flip) { _flip_x = flip; }
    bool flip_y() const { return _flip_y; }
    void set_flip_y(bool flip) { _flip_y = flip; }

private:
    std::string _sprite;
    Color _color = Color::white();
    bool _flip_x = false;
    bool _flip_y = false;
};

}  // namespace engine
