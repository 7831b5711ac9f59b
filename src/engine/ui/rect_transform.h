#pragma once
// Interface layout: a rectangle placed relative to the parent's rectangle, beside the object's Transform.
//
// Anchors are fractions of the parent rectangle (0..1 per axis); the pivot is the fraction of this
// rectangle that sits at the object's position. The anchored position is the pivot's offset from the
// anchor reference point, and lives in the Transform's local position (x, y): moving the Transform moves
// the anchored position, and the Transform's local scale and rotation scale and turn the rectangle.
// Size = parent size × (anchor_max − anchor_min) + size_delta. An object whose parent has no rectangle
// (an interface root) lays out against a zero-sized rectangle at the parent's origin.
#include <array>

#include "engine/math/rect.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform : public Component {
public:
    Vec2 anchor_min() const { return _anchor_min; }
    Vec2 anchor_max() const { return _anchor_max; }
    Vec2 pivot() const { return _pivot; }
    Vec2 size_delta() const { return _size_delta; }
    // Each setter keeps the anchored positions of this rectangle and of the rectangles below it, as a
    // layout change does.
    void set_anchor_min(Vec2 anchor);
    void set_anchor_max(Vec2 anchor);
    void set_pivot(Vec2 pivot);
    void set_size_delta(Vec2 size_delta);

    Vec2 anchored_position() const;
    void set_anchored_position(Vec2 position);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The rectangle in the parent's local space, with this object's local scale (rotation ignored).
    Rect rect_in_parent() const;
    // World positions of the corners: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> world_corners() const;

    // The rectangle of the parent object, or nullptr for an interface root.
    RectTransform* parent_rect() const;

private:
    Rect parent_local_rect() const;
    Vec2 anchor_reference() const;
    template <class Change>
    void keep_anchored_positions(Change&& change);

    Vec2 _anchor_min{0.5f, 0.5f};
    Vec2 _anchor_max{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _size_delta{100.0f, 100.0f};
};

}  // namespace engine
