#pragma once
// ModalBackdrop: a dialog's full-screen backdrop, drawn right behind the dialog, that shows exactly while
// the dialog does. It dims what lies under the dialog and takes every touch there, so no control under
// an open dialog acts.
#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"

class ModalBackdrop : public engine::Component {
public:
    engine::Ref<engine::GameObject> backdrop;

    void remap(const engine::CloneMap& map) override { map.remap(backdrop); }

protected:
    void on_enable() override { show(true); }
    void on_disable() override { show(false); }

private:
    void show(bool shown) {
        if (engine::GameObject* b = backdrop.get()) b->set_active(shown);
    }
};
