#pragma once
// Where a frame's drawing goes. The engine builds the frame's draw list; a backend only consumes it.
namespace engine {

struct DrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws one frame's list and presents it.
    virtual void render(const DrawList& list) = 0;
};

}  // namespace engine
