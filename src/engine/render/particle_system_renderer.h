#pragma once
// How the particle system on the same object is drawn: its particles sort by this renderer's sorting
// layer and order, like sprites. A particle system without one draws on the Default layer, order 0.
#include "engine/render/renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {};

}  // namespace engine
