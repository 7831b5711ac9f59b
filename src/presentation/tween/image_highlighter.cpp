#include "presentation/tween/image_highlighter.h"

#include "engine/scene/clone_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "presentation/utils/cu.h"

bool ImageHighlighter::IsTweening() const { return engine::tweens().is_running(_tween_id); }

void ImageHighlighter::Init() {
    if (_icon) return;
    _rt = game_object().get_component<engine::RectTransform>();
    _icon = game_object().get_component<engine::Image>();
}

void ImageHighlighter::begin(float alpha) {
    if (IsTweening()) Stop();
    if (!_rt) Init();
    UpdateImageAlpha(alpha);
    // Hidden by the stop just before, shown again at once.
    game_object().set_active(true);
}

void ImageHighlighter::Blink(int32_t times) {
    begin(0.0f);
    _tween_id = engine::tweens()
                    .value(&game_object(), 0.0f, maxAlpha, blinkTime)
                    .set_loop_ping_pong(times)
                    .set_ignore_time_scale()
                    .set_on_update(engine::if_alive(this, &ImageHighlighter::UpdateImageAlpha))
                    .set_on_complete(engine::if_alive(this, &ImageHighlighter::Deactivate))
                    .id();
}

void ImageHighlighter::BlinkFromMax() {
    begin(maxAlpha);
    _tween_id = engine::tweens()
                    .value(&game_object(), maxAlpha, 0.0f, blinkTime)
                    .set_ignore_time_scale()
                    .set_on_update(engine::if_alive(this, &ImageHighlighter::UpdateImageAlpha))
                    .set_on_complete(engine::if_alive(this, &ImageHighlighter::Deactivate))
                    .id();
}

void ImageHighlighter::UpdateImageAlpha(float v) { CU::SetImageAlpha(_icon.get(), v); }

void ImageHighlighter::Deactivate() {
    _tween_id = 0;
    game_object().set_active(false);
}

void ImageHighlighter::Stop() {
    if (!IsTweening()) return;
    engine::tweens().cancel(_tween_id);
    Deactivate();
}

void ImageHighlighter::remap(const engine::CloneMap& map) {
    map.remap(_rt);
    map.remap(_icon);
}
