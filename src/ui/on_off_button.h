#pragma once
// OnOffButton: a toggle that shows its state either as a graphic (a tip icon shown while on) or as a
// label ("ON" / "OFF").
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

class OnOffButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> tip_icon;
    engine::Ref<engine::Text> on_off_text;
    std::string on_label = "ON";
    std::string off_label = "OFF";
    // true: the state is the tip icon's visibility; false: the label's text.
    bool use_graphic = false;

    // Shows the state `f` (true = on). A missing icon or label is left alone.
    void set_on(bool f);

    void remap(const engine::CloneMap& map) override {
        map.remap(tip_icon);
        map.remap(on_off_text);
    }
};
