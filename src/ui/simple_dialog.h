#pragma once
// SimpleDialog: a message with a title, a subtitle and an OK button, which runs an action once tapped.
#include <functional>
#include <string>

#include "engine/scene/clone_map.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/text.h"

class SimpleDialog : public engine::Component {
public:
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> subtitleText;
    engine::Ref<engine::Text> okButtonText;

    SimpleDialog() = default;
    // A copy takes the labels, not the action.
    SimpleDialog(const SimpleDialog& other);

    // Fills the labels, remembers `on_ok`, plays the popup sound and shows the dialog. A dialog without a
    // title label shows nothing.
    void Show(std::string title, std::string subtitle, std::string ok_button, std::function<void()> on_ok);
    // Hides the dialog and clicks.
    void CloseHandler();
    // CloseHandler(), then the remembered action, if any.
    void OKHandler();
    void SetOnOK(std::function<void()> on_ok) { _on_ok = std::move(on_ok); }

    void remap(const engine::CloneMap& map) override {
        map.remap(titleText);
        map.remap(subtitleText);
        map.remap(okButtonText);
    }

private:
    std::function<void()> _on_ok;
};
