#pragma once
// A projector casting a material onto the scene. Its values are kept for the window backend; the
// headless engine projects nothing.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/projection.h"
#include "engine/scene/component.h"

namespace engine {

class Projector : public Component, public Projection {
public:
    Projector() : Projection(10.0f, 30.0f, 0.1f, 100.0f) {}

    const std::shared_ptr<Material>& material() const { return _material; }
    void set_material(std::shared_ptr<Material> material) { _material = std::move(material); }

private:
    std::shared_ptr<Material> _material;
};

}  // namespace engine
