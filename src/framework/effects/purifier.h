#pragma once
// Rate limiters for effects and sounds: at most `max_count` admissions per window of `frame_count`
// steps. Asking is admitting: a true answer from can_fit_one uses up one admission.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "engine/scene/component.h"

namespace Vesper {

class PurifierData {
public:
    std::optional<std::string> name;
    int32_t max_count = 1;
    int32_t frame_count = 1;
    int32_t _current_count = 0;
    int32_t _current_frame = 0;

    int32_t current_count() const { return _current_count; }
    // Admits one when the window has room (always while limiters are disabled).
    bool can_fit_one();
    // One step of the window; at its end both counters start again.
    void next_frame();

    static constexpr auto fields() {
        using P = PurifierData;
        return std::tuple{engine::field("name", &P::name), engine::field("max_count", &P::max_count),
                          engine::field("frame_count", &P::frame_count),
                          engine::field("_current_count", &P::_current_count),
                          engine::field("_current_frame", &P::_current_frame)};
    }
};

// The scene's limiters, stepped on every fixed-rate simulation step.
class PurifierList : public engine::Component {
public:
    std::vector<PurifierData> purifiers;

    // The first limiter named exactly `n`; nullptr when there is none.
    PurifierData* get_by_name(std::string_view n);
    // Its position in `purifiers`; -1 when there is none.
    int index_of(std::string_view n) const;

protected:
    void fixed_update() override;
};

// A standalone limiter counted per rendered frame. `disabled` also governs every PurifierData.
class Purifier : public engine::Component {
public:
    // Read and set through the framework context.
    static bool& disabled();

    int32_t maxCountPerFrames = 1;
    int32_t numberOfFrames = 1;

    bool Available() { return CanFit(1); }
    // Admits `number` unless the count has already reached the maximum.
    bool CanFit(int32_t number);
    int32_t current_count() const { return _currentCount; }

protected:
    void update() override;

private:
    int32_t _currentCount = 0;
    int32_t _currentFrame = 0;
};

}  // namespace Vesper
