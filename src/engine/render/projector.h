#pragma once
// A projector casting a material onto the scene. Its values are kept for the window backend; the
// headless engine projects nothing.
#include <memory>

#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

class Projector : public Component {
public:
    bool orthographic() const { return _orthographic; }
    void set_orthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the height of the projected area when orthographic.
    float orthographic_size() const { return _orthographic_size; }
    void set_orthographic_size(float size) { _orthographic_size = size; }
    // Vertical angle in degrees when not orthographic.
    float field_of_view() const { return _field_of_view; }
    void set_field_of_view(float degrees) { _field_of_view = degrees; }
    float near_clip_plane() const { return _near; }
    float far_clip_plane() const { return _far; }
    void set_clip_planes(float near_plane, float far_plane) {
        _near = near_plane;
        _far = far_plane;
    }
    const std::shared_ptr<Material>& material() const { return _material; }
    void set_material(std::shared_ptr<Material> material) { _material = std::move(material); }

private:
    bool _orthographic = false;
    float _orthographic_size = 10.0f;
    float _field_of_view = 30.0f;
    float _near = 0.1f;
    float _far = 100.0f;
    std::shared_ptr<Material> _material;
};

}  // namespace engine
