#pragma once
// SKeepAcrossScenes: its object (a top-level one) survives the loading of other scenes.
#include "engine/scene/component.h"

class SKeepAcrossScenes : public engine::Component {
protected:
    // Only a top-level object can be kept; on a child it logs and changes nothing.
    void awake() override;
};
