#include "presentation/tween/number_tweener.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/clone_map.h"
#include "engine/scene/if_alive.h"
#include "engine/tween/tween_system.h"
#include "presentation/tween/detail/composite_format.h"

namespace {
// floor(v) as a 32-bit integer, saturating instead of overflowing.
int32_t floor_to_int32(float v) {
    const double f = std::floor(static_cast<double>(v));
    if (std::isnan(f)) return 0;
    if (f <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    if (f >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(f);
}
}  // namespace

void NumberTweener::init() {
    if (_initialized) return;
    _initialized = true;
    if (init_with_string && target_text) target_text->set_text(initString);
}

void NumberTweener::init_with_number(float n, bool set_string) {
    _number = n;
    if (set_string) on_number_tween_update(n);
}

void NumberTweener::tween_to(float number_, float delay) {
    if (std::fabs(_number - number_) < 0.01f) return;
    stop();
    engine::TweenHandle h = engine::tweens()
                                .value(nullptr, _number, number_, tweenTime)
                                .set_delay(delay)
                                .set_ease(easeType)
                                .set_ignore_time_scale(ignoreTimeScale)
                                .set_on_update(engine::if_alive(this, &NumberTweener::on_number_tween_update))
                                .set_on_complete(engine::if_alive(this, &NumberTweener::on_complete));
    _tween_id = h.id();
    _number = number_;
}

void NumberTweener::stop() {
    if (_tween_id != 0) engine::tweens().cancel(_tween_id);
    _tween_id = 0;
}

void NumberTweener::on_number_tween_update(float v) {
    init();
    const int32_t shown = floor_to_int32(v);
    show(shown);
    if (_on_update.value) _on_update.value(shown);
}

void NumberTweener::on_complete() {
    init();
    show(_number);
}

template <class V>
void NumberTweener::show(V value) {
    engine::Text* label = target_text.get();
    if (!label) return;
    std::string text;
    if (!tween_detail::format_composite(format, value, text)) {
        tween_detail::format_composite("{0}", value, text);
        if (_reported_format != format) {
            _reported_format = format;
            engine::log::error("NumberTweener on " + name() + ": unsupported format \"" + format +
                               "\"; showing the plain number");
        }
    }
    label->set_text(std::move(text));
}

void NumberTweener::start() {
    if (init_at_start) init();
}

void NumberTweener::on_destroy() {
    // The count is bound to no object, so it would outlive this component.
    stop();
}

void NumberTweener::remap(const engine::CloneMap& map) { map.remap(target_text); }
