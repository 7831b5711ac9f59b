#pragma once
// SSingletonAsset<T>: a data asset reached as T::i(). T names its asset with
// `static constexpr const char* ASSET_NAME`; the first i() loads resources/Data/<ASSET_NAME>.json, else
// the first data asset of that name anywhere under Data/ (in path order), into a T record.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "framework/context/typed_slots.h"

namespace Vesper {

template <class T>
class SSingletonAsset {
public:
    // The instance; nullptr (with one error line) when none was set and the package has no such asset.
    static T* i() {
        std::shared_ptr<T>& instance = slot();
        if (!instance) instance = load();
        return instance.get();
    }
    static void set_instance(std::shared_ptr<T> instance) { slot() = std::move(instance); }

private:
    struct Slot {
        std::shared_ptr<T> instance;
    };
    // Kept in the framework context, so a fresh context loads the asset again.
    static std::shared_ptr<T>& slot() { return framework_slots().get<Slot>().instance; }

    static std::shared_ptr<T> load() {
        const std::string name = T::ASSET_NAME;
        engine::Resources& resources = engine::resources();
        if (auto record = resources.load_data_asset<T>(name)) return std::make_shared<T>(std::move(*record));
        for (const std::string& path : resources.list(engine::ResourceKind::Data, "Data")) {
            const std::string_view file = std::string_view(path).substr(path.rfind('/') + 1);
            if (file != name) continue;
            if (auto record = resources.load_record<T>(path)) return std::make_shared<T>(std::move(*record));
        }
        engine::log::error("No packaged data asset " + name + " (resources/Data/" + name + ".json)");
        return nullptr;
    }
};

}  // namespace Vesper
