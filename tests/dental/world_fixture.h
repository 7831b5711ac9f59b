#pragma once
// Small pieces of a running game for the dental tests.
#include <memory>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "world/game_state.h"

class WaitingPatient;
namespace Vesper::World {
class RuntimeData;
}

namespace dental_test {

// A world component in the active scene and its level runtime, in `state`.
std::shared_ptr<Vesper::World::RuntimeData> make_runtime(Vesper::World::GameState state);
// A waiting animal with a 1.5 x 2.5 box collider centred on `position`, on physics layer `layer`.
engine::GameObject* add_waiting_animal(const std::string& name, engine::Vec3 position, int layer);
// The object name of a waiting animal; empty for none.
std::string name_of(const WaitingPatient* patient);

}  // namespace dental_test
