#pragma once
// How a camera or a projector spreads its view: orthographic with a size, or perspective with a vertical
// field of view, between a near and a far clip plane.
#include <cassert>

namespace engine {

class Projection {
public:
    Projection(float orthographic_size, float field_of_view, float near_plane, float far_plane)
        : _orthographic_size(orthographic_size), _field_of_view(field_of_view), _near(near_plane), _far(far_plane) {}

    bool orthographic() const { return _orthographic; }
    void set_orthographic(bool orthographic) { _orthographic = orthographic; }
    // Half the visible (or projected) height in world units when orthographic, at any distance.
    float orthographic_size() const { return _orthographic_size; }
    void set_orthographic_size(float size) { _orthographic_size = size; }
    // The vertical angle in degrees when perspective.
    float field_of_view() const { return _field_of_view; }
    void set_field_of_view(float degrees) { _field_of_view = degrees; }
    float near_clip_plane() const { return _near; }
    float far_clip_plane() const { return _far; }
    void set_clip_planes(float near_plane, float far_plane) {
        assert(near_plane > 0.0f && far_plane > near_plane && "clip planes need 0 < near < far");
        _near = near_plane;
        _far = far_plane;
    }

protected:
    bool _orthographic = false;
    float _orthographic_size;
    float _field_of_view;
    float _near;
    float _far;
};

}  // namespace engine
