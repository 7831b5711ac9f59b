#pragma once
// A mesh drawn with one material per sub-mesh (the materials of the Renderer base).
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    // The mesh's name in the packaged art.
    const std::string& mesh() const { return _mesh; }
    void set_mesh(std::string mesh) { _mesh = std::move(mesh); }

private:
    std::string _mesh;
};

}  // namespace engine
