#pragma once
// LowMemoryTrigger: a marker component without behaviour; nothing in the game reads it.
#include "engine/scene/component.h"

class LowMemoryTrigger : public engine::Component {};
