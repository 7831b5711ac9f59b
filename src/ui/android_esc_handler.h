#pragma once
// AndroidEscHandler: the phone's back key as the game's quit action. Only on Android: while the key is
// held, the quit action runs when more than 0.25 s of real time have passed since it last ran, so
// holding the key repeats it every 0.25 s.
#include "engine/scene/component.h"

class AndroidEscHandler : public engine::Component {
public:
    static constexpr float REPEAT_SECONDS = 0.25f;

    // Runs the quit action at once (for a button binding).
    void AndroidEsc();

protected:
    void late_update() override;

private:
    float _last_escape_tap = 0.0f;
};
