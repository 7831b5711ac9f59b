#pragma once
// SwitchSpriteButton: a button whose image switches between an on and an off sprite; each switch shows a
// label ("Time x2" / "Time x1", sized with rich-text markup) that fades out a second later.
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

class SwitchSpriteButton : public engine::Component {
public:
    static constexpr float LABEL_SHOW_SECONDS = 1.0f;
    // The label's colour while on.
    static constexpr const char* ON_COLOR = "fbda00ff";

    std::string onSprite;
    std::string offSprite;
    std::string on_text = "Time <size=23>x</size>2";
    std::string off_text = "Time <size=23>x</size>1";
    // Seconds of the label's fade.
    float labelTweenTime = 1.0f;
    engine::Ref<engine::GameObject> x2Label;
    // Found among x2Label's children when not set.
    engine::Ref<engine::Text> x2LabelText;

    // Shows the state `f`; nothing happens when the image already shows its sprite.
    void SetOn(bool f);
    // The label's opacity.
    void Updatex2Label(float v);

    void remap(const engine::CloneMap& map) override {
        map.remap(x2Label);
        map.remap(x2LabelText);
    }
};
