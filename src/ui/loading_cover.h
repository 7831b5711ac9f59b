#pragma once
// LoadingCover: the loading scene's look over the whole play window from the moment the game scene is
// built until its level is in place, so no button is drawn (or tapped) over an empty world while a
// scene reloads; then it goes.
#include "engine/scene/component.h"

class LoadingCover : public engine::Component {
protected:
    void update() override;
};
