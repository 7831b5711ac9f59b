#pragma once
// An interface image showing a whole texture (or part of it) without sprite slicing.
#include <string>

#include "engine/math/rect.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    // The texture's name in the packaged art.
    const std::string& texture() const { return _texture; }
    void set_texture(std::string texture) { _texture = std::move(texture); }
    // The part of the texture shown, in texture coordinates (0..1).
    Rect uv_rect() const { return _uv_rect; }
    void set_uv_rect(Rect uv) { _uv_rect = uv; }

private:
    std::string _texture;
    Rect _uv_rect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
