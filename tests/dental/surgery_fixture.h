#pragma once
// A small surgery for the dental model tests: a patient with twelve teeth (every layer, created out of
// name order), two pieces of garbage, napkin place, sucker, braces, x-ray and pupils; a tray with one tool
// of each kind the procedures name, its slot rows, the bowl, a veneer holder with slots and a garbage plate
// with three placements; a Treatment on the world component; tuning colours; and the sound slots over a
// recording mixer, so a test can see which sounds played.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backends/null/null_audio_mixer.h"
#include "common/game_fixture.h"
#include "dental/dental_tool.h"
#include "dental/dental_tools.h"
#include "dental/game_params.h"
#include "dental/patient.h"
#include "dental/tooth.h"
#include "dental/treatment.h"
#include "engine/scene/game_object.h"
#include "world/game_state.h"
#include "world/player_prefs.h"

namespace dental_test {

inline constexpr int TEETH = 12;
inline constexpr engine::Color YELLOW{0.9f, 0.8f, 0.2f, 1.0f};
inline constexpr engine::Color YELLOW_LIGHTER{0.95f, 0.9f, 0.6f, 1.0f};
inline constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

// A tooth object named `name` under `parent` with a sprite and the layers "Stone", "Cavities" with "Prep",
// "Dirt", "Bacteria", "GelGoo", "Glow" and "BracesLink" (hidden), each with a sprite.
engine::GameObject* add_tooth(engine::Transform* parent, const std::string& name, engine::Vec3 position);

class SurgeryTest : public testing_support::GameTest {
protected:
    void SetUp() override;

    // The tray tool of that object name.
    DentalTool* tool(std::string_view name) const;
    // The patient's tooth of number `number` (from 1) after reset().
    Tooth& tooth(int number) const;
    // Sets up the patient and starts `procedure` as the patient flow does.
    void start(std::string_view procedure);
    // Runs frames until `seconds` of game time have passed.
    static void run_seconds(float seconds);
    // Names of the clips started since the last call.
    std::vector<std::string> played();
    Vesper::World::GameState state() const;

    Patient* patient = nullptr;
    DentalTools* tray = nullptr;
    DentalPlate* plate = nullptr;
    Treatment* treatment = nullptr;
    std::vector<engine::Transform*> placements3;
    std::vector<engine::Transform*> placements2;
    std::shared_ptr<GameParams> params;

private:
    std::shared_ptr<backends::NullAudioMixer> _mixer;
    std::shared_ptr<Vesper::World::PlayerPrefs> _prefs;
    uint64_t _seen = 0;
};

}  // namespace dental_test
