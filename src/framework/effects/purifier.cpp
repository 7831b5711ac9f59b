#include "framework/effects/purifier.h"

#include "framework/context/framework_context.h"

namespace Vesper {

bool& Purifier::disabled() { return FrameworkContext::current().purifiers_disabled(); }

bool PurifierData::can_fit_one() {
    if (Purifier::disabled()) return true;
    if (_current_count >= max_count) return false;
    ++_current_count;
    return true;
}

void PurifierData::next_frame() {
    ++_current_frame;
    if (_current_frame >= frame_count) {
        _current_frame = 0;
        _current_count = 0;
    }
}

PurifierData* PurifierList::get_by_name(std::string_view n) {
    const int index = index_of(n);
    return index < 0 ? nullptr : &purifiers[static_cast<std::size_t>(index)];
}

int PurifierList::index_of(std::string_view n) const {
    for (std::size_t i = 0; i < purifiers.size(); ++i)
        if (purifiers[i].name && *purifiers[i].name == n) return static_cast<int>(i);
    return -1;
}

void PurifierList::fixed_update() {
    for (PurifierData& purifier : purifiers) purifier.next_frame();
}

bool Purifier::CanFit(int32_t number) {
    if (disabled()) return true;
    if (_currentCount >= maxCountPerFrames) return false;
    _currentCount += number;
    return true;
}

void Purifier::update() {
    ++_currentFrame;
    if (_currentFrame >= numberOfFrames) {
        _currentFrame = 0;
        _currentCount = 0;
    }
}

}  // namespace Vesper
