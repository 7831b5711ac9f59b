#pragma once
// An interface image: a sprite drawn into its layout rectangle, whole or partly filled (progress bars).
#include <algorithm>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // The sprite's name in the packaged art; empty draws a plain rectangle in the colour.
    const std::string& sprite() const { return _sprite; }
    void set_sprite(std::string sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void set_type(Type type) { _type = type; }
    FillMethod fill_method() const { return _fill_method; }
    void set_fill_method(FillMethod method) { _fill_method = method; }
    // Share of the image drawn when filled, kept in [0, 1].
    float fill_amount() const { return _fill_amount; }
    void set_fill_amount(float amount) { _fill_amount = std::clamp(amount, 0.0f, 1.0f); }
    bool preserve_aspect() const { return _preserve_aspect; }
    void set_preserve_aspect(bool preserve) { _preserve_aspect = preserve; }

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fill_method = FillMethod::Horizontal;
    float _fill_amount = 1.0f;
    bool _preserve_aspect = false;
};

}  // namespace engine
