#include "ui/simple_dialog.h"

#include "engine/scene/game_object.h"
#include "presentation/audio/sfx.h"
#include "presentation/audio/ui_sounds.h"

SimpleDialog::SimpleDialog(const SimpleDialog& other)
    : Component(other),
      titleText(other.titleText),
      subtitleText(other.subtitleText),
      okButtonText(other.okButtonText) {}

void SimpleDialog::Show(std::string title, std::string subtitle, std::string ok_button, std::function<void()> on_ok) {
    engine::Text* title_label = titleText.get();
    if (!title_label) return;
    title_label->set_text(std::move(title));
    if (engine::Text* label = subtitleText.get()) label->set_text(std::move(subtitle));
    if (engine::Text* label = okButtonText.get()) label->set_text(std::move(ok_button));
    _on_ok = std::move(on_ok);
    SFX::play_ui_sound(UISounds::popup);
    game_object().set_active(true);
}

void SimpleDialog::CloseHandler() {
    game_object().set_active(false);
    SFX::play_ui_sound(UISounds::click_positive);
}

void SimpleDialog::OKHandler() {
    CloseHandler();
    // The action may show the dialog again with another action; run the one this tap answered.
    const std::function<void()> on_ok = _on_ok;
    if (on_ok) on_ok();
}
