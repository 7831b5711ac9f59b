#pragma once
// Drawing for headless runs: draws nothing, counts the frames it was handed.
#include <cstdint>

#include "engine/render/render_backend.h"

namespace backends {

class NullRenderBackend final : public engine::RenderBackend {
public:
    void render(const engine::DrawList&) override { ++_frames; }
    int64_t frames() const { return _frames; }

private:
    int64_t _frames = 0;
};

}  // namespace backends
