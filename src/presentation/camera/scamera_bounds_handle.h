#pragma once
// SCameraBoundsHandle: marks an object as a camera-bounds handle; it has no data and no behaviour.
#include "engine/scene/component.h"

class SCameraBoundsHandle : public engine::Component {};
