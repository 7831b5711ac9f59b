#include "ui/switch_sprite_button.h"

#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "presentation/utils/num_utils.h"

void SwitchSpriteButton::SetOn(bool f) {
    engine::Image* image = game_object().get_component<engine::Image>();
    const std::string& sprite = f ? onSprite : offSprite;
    if (!image || image->sprite() == sprite) return;
    image->set_sprite(sprite);
    engine::GameObject* label_object = x2Label.get();
    if (!x2LabelText && label_object) x2LabelText = label_object->get_component_in_children<engine::Text>(true);
    engine::Text* label = x2LabelText.get();
    if (!label) return;
    label->set_text(f ? on_text : off_text);
    label->set_color(f ? NumUtils::hex_to_color(ON_COLOR) : engine::Color::white());
    engine::GameObject* fading = &label->game_object();
    engine::tweens().cancel(fading);
    Updatex2Label(1.0f);
    if (label_object) label_object->set_active(true);
    engine::tweens().delayed_call(
        fading, LABEL_SHOW_SECONDS,
        engine::if_alive(this, [fading_ref = engine::Ref<engine::GameObject>(fading)](SwitchSpriteButton& button) {
            if (!fading_ref) return;
            engine::tweens()
                .value(fading_ref, 1.0f, 0.0f, button.labelTweenTime)
                .set_on_update(engine::if_alive(&button, &SwitchSpriteButton::Updatex2Label));
        }));
}

void SwitchSpriteButton::Updatex2Label(float v) {
    engine::Text* label = x2LabelText.get();
    if (!label) return;
    engine::Color c = label->color();
    c.a = v;
    label->set_color(c);
}
