#include "presentation/visual/sscene_gravity.h"

#include "engine/physics3d/physics_settings.h"

void SSceneGravity::awake() { engine::physics_settings().gravity = gravity; }
