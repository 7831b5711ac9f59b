#pragma once
// A polyline through points, in world space or in the object's local space, with a width and colour
// that run from the first point to the last.
#include <cassert>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    int position_count() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void set_position_count(int count) { _positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    Vec3 get_position(int index) const {
        assert(index >= 0 && index < position_count() && "line point index out of range");
        return _positions[static_cast<size_t>(index)];
    }
    void set_position(int index, Vec3 p) {
        assert(index >= 0 && index < position_count() && "line point index out of range");
        _positions[static_cast<size_t>(index)] = p;
    }
    const std::vector<Vec3>& positions() const { return _positions; }
    void set_positions(std::vector<Vec3> points) { _positions = std::move(points); }

    // True: points are world positions; false: points are in this object's local space.
    bool use_world_space() const { return _use_world_space; }
    void set_use_world_space(bool world) { _use_world_space = world; }

    float start_width() const { return _start_width; }
    float end_width() const { return _end_width; }
    void set_start_width(float w) { _start_width = w; }
    void set_end_width(float w) { _end_width = w; }
    void set_width(float w) { _start_width = _end_width = w; }

    Color start_color() const { return _start_color; }
    Color end_color() const { return _end_color; }
    void set_start_color(Color c) { _start_color = c; }
    void set_end_color(Color c) { _end_color = c; }
    void set_color(Color c) { _start_color = _end_color = c; }

private:
    std::vector<Vec3> _positions;
    bool _use_world_space = true;
    float _start_width = 1.0f;
    float _end_width = 1.0f;
    Color _start_color = Color::white();
    Color _end_color = Color::white();
};

}  // namespace engine
