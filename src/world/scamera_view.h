#pragma once
// SCameraView: the scene's current camera view, a rectangle the rig frames. Its data is replaced whenever
// the game moves to another view of the level.
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "framework/camera/scamera_view_data.h"
#include "framework/core/singleton.h"

namespace Vesper::World {

class SCameraView : public ::Vesper::SSingleton<SCameraView> {
public:
    // The handle nodes, children of the view object (at least four).
    std::vector<engine::Ref<engine::Transform>> handles;
    ::Vesper::SCameraViewData view_data;

    // From the handle points: |h0.y - h1.y|, |h2.x - h3.x|, and the rectangle's centre. 0 with fewer than
    // four points.
    float Height() const;
    float Width() const;
    engine::Vec2 Center() const;

    // Takes the position, rotation and handles of `data` (other fields of view_data stay). Data without
    // handles is ignored.
    void set_data(const ::Vesper::SCameraViewData& data);
    // Copies the handle nodes and the object's placement into view_data (flattening handles to z = 0);
    // whether anything changed.
    bool update_positions();

    void remap(const engine::CloneMap& map) override { map.remap(handles); }

protected:
    // The handles are editing markers: their mesh renderers are switched off.
    void start() override;
};

}  // namespace Vesper::World
