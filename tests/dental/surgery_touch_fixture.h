#pragma once
// A small surgery built in code for the touch tests: an orthographic main camera looking at the plane
// z = 0, a patient with four teeth in a row, a tray of tools below it (napkin, rinse, spoon, brush and the
// bowl), a garbage plate, and the world's Treatment asking for one of the tools. Fingers go through the
// engine's gesture layer, as a player's would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "dental/dental_tool_type.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "world/game_state.h"

class DentalTool;
class DentalTools;
class DentalPlate;
class Patient;
class Tooth;
class Treatment;
namespace engine {
class Camera;
}
namespace Vesper::World {
class RuntimeData;
class TouchController;
}  // namespace Vesper::World

namespace dental_test {

// Physics layers of the fixture's colliders.
constexpr int PATIENT_LAYER = 8;
constexpr int TOOTH_LAYER = 9;
constexpr int TOOL_LAYER = 10;
constexpr int GARBAGE_LAYER = 11;
constexpr int PLATE_LAYER = 12;

class SurgeryTouch : public testing_support::GameTest {
protected:
    void SetUp() override;

    // A tray tool of `type` at `position`, with a 1 x 1 collider and its working point 0.6 above it.
    DentalTool* add_tool(const std::string& name, DentalToolType type, engine::Vec3 position);
    // A collider on the teeth's layer that is not a tooth (the gums between them).
    engine::GameObject* add_gum(engine::Vec3 position, engine::Vec2 size);
    // A piece of garbage in the patient's mouth.
    engine::GameObject* add_garbage(engine::Vec3 position);
    // The treatment asks for `tool` next.
    void ask_for(DentalTool* tool);
    // The screen point (top-left origin, as input sources speak) of a world point.
    engine::Vec2 pixel_of(engine::Vec3 world) const;
    // Puts finger `id` down on a world point and runs a frame.
    void press(engine::Vec3 world, int id = 1);
    // Moves finger `id` to a world point and runs a frame.
    void move(engine::Vec3 world, int id = 1);
    void release(engine::Vec3 world, int id = 1);
    // Presses on `tool` and moves the finger so that the tool's working point lands on `point` (with a
    // drag sensitivity of 1); the finger stays down.
    void hold_working_point_at(DentalTool* tool, engine::Vec3 point);
    static engine::Vec3 working_point(const DentalTool* tool);
    Vesper::World::GameState state() const;
    void set_state(Vesper::World::GameState state);

    std::shared_ptr<Vesper::World::RuntimeData> runtime;
    engine::Camera* camera = nullptr;
    Vesper::World::TouchController* touch = nullptr;
    Treatment* treatment = nullptr;
    DentalTools* tray = nullptr;
    DentalPlate* plate = nullptr;
    Patient* patient = nullptr;
    // Tooth01 .. Tooth04 at x = -1.5, -0.5, 0.5, 3 on y = 2, each 0.8 x 0.8.
    std::vector<Tooth*> teeth;
    DentalTool* napkin = nullptr;
    DentalTool* rinse = nullptr;
    DentalTool* spoon = nullptr;
    DentalTool* brush = nullptr;
    DentalTool* bowl = nullptr;
    DentalTool* tweezers = nullptr;
};

}  // namespace dental_test
