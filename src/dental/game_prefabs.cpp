#include "dental/game_prefabs.h"

#include "dental/dental_office.h"
#include "dental/waiting_patient.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace {

template <class T>
std::vector<const T*> load_all(const std::vector<std::string>& paths, const char* what) {
    std::vector<const T*> out;
    out.reserve(paths.size());
    for (const std::string& path : paths) {
        const engine::GameObject* prefab = GamePrefabs::load(path);
        if (!prefab) continue;
        if (const T* component = prefab->get_component<T>())
            out.push_back(component);
        else
            engine::log::error("GamePrefabs: template " + path + " has no " + what);
    }
    return out;
}

}  // namespace

const engine::GameObject* GamePrefabs::load(const std::string& path) {
    const engine::GameObject* prefab = engine::resources().load_template(path);
    if (!prefab) engine::log::error("GamePrefabs: no template registered at " + path);
    return prefab;
}

std::vector<const WaitingPatient*> GamePrefabs::characters() const {
    return load_all<WaitingPatient>(game_characters, "WaitingPatient");
}

std::vector<const DentalOffice*> GamePrefabs::office_templates() const {
    return load_all<DentalOffice>(offices, "DentalOffice");
}
