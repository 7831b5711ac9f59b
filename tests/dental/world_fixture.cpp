#include "dental/world_fixture.h"

#include "dental/waiting_patient.h"
#include "engine/physics/box_collider_2d.h"
#include "world/runtime_data.h"
#include "world/world_authoring.h"
#include "world/world_system.h"

namespace dental_test {

std::shared_ptr<Vesper::World::RuntimeData> make_runtime(Vesper::World::GameState state) {
    engine::GameObject* world = engine::GameObject::create("World");
    world->add_component<Vesper::World::WorldAuthoring>();
    auto runtime = Vesper::World::WorldSystem::get_runtime(true);
    if (runtime) runtime->state = state;
    return runtime;
}

engine::GameObject* add_waiting_animal(const std::string& name, engine::Vec3 position, int layer) {
    engine::GameObject* animal = engine::GameObject::create(name);
    animal->set_layer(layer);
    animal->transform().set_position(position);
    animal->add_component<WaitingPatient>();
    animal->add_component<engine::BoxCollider2D>()->set_size({1.5f, 2.5f});
    return animal;
}

std::string name_of(const WaitingPatient* patient) { return patient ? patient->game_object().name() : std::string(); }

}  // namespace dental_test
