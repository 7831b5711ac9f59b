#pragma once
// Internal: what CameraSystem keeps between frames (the rig, its tween, the follow target), owned by the
// game context.
#include <cstdint>
#include <memory>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/handle.h"
#include "engine/scene/transform.h"
#include "world/camera_system.h"

class SCamera;

namespace Vesper::World {
class RuntimeData;
}

namespace Vesper::World::detail {

struct CameraSystemState {
    struct CameraState {
        engine::Ref<SCamera> camera;
        engine::Ref<engine::Transform> camera_transform;
        std::weak_ptr<RuntimeData> runtime;
        bool paused = false;
        engine::Vec3 start_position;
        engine::Quat start_rotation;
        engine::Vec3 target_position;
        engine::Quat target_rotation;
        engine::Vec3 last_position;
        engine::Vec3 velocity_position;
        int32_t tween_id = -1;
        CameraSystem::Callback tween_complete_action;
        float velocity = 0.0f;
    };

    struct FollowState {
        bool paused = false;
        engine::Ref<SCamera> camera;
        engine::Ref<engine::Transform> camera_transform;
        engine::Ref<engine::Transform> follow_target;
        engine::Vec3 camera_follow_delta;
        engine::Vec3 current_camera_velocity;
        bool active = false;
    };

    CameraState camera;
    FollowState follow;
};

}  // namespace Vesper::World::detail
