#pragma once
// SObjectPoolContainer: the scene object under which resting pool copies are parked.
#include "engine/scene/transform.h"
#include "framework/core/singleton.h"

namespace Vesper {

class SObjectPoolContainer : public SSingleton<SObjectPoolContainer> {
public:
    // Its own scene object.
    engine::Transform* container() const { return &transform(); }
};

}  // namespace Vesper
