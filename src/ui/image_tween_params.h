#pragma once
// ImageTweenParams: a tuning value kept on an image for the scene's tweens: the opacity they fade it to.
#include "engine/scene/component.h"

class ImageTweenParams : public engine::Component {
public:
    float targetAlpha = 0.5f;
};
