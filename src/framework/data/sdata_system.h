#pragma once
// SDataSystem: reads and writes records through a record store, with or without caching them in the
// registry. Cached records are shared: every caller gets the same std::shared_ptr.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/record.h"
#include "framework/core/smeta_base.h"
#include "framework/registry/sfog.h"
#include "framework/store/sdb.h"

namespace Vesper {

class SDataSystem {
public:
    // The general slot's object under `id` when there is one (nullptr when it is not a T); otherwise the
    // row read from `db`, cached under `id`. A store that is not connected reads nothing: the defaults are
    // returned, not cached, and one error line names the id.
    template <engine::Record T>
    static std::shared_ptr<T> get_and_cache(SDB& db, std::string_view table, uint32_t id) {
        // A miss is the usual case on the first read: looked up without an exception.
        if (const std::any cached = SFog::query_no_exception(id); cached.has_value()) return SFog::as<T>(cached);
        if (!readable(db, table, id)) return std::make_shared<T>();
        auto data = std::make_shared<T>(db.deserialize<T>(table, id));
        SFog::add(id, std::any(data));
        return data;
    }

    // The same over the metadata slot and table "meta".
    template <engine::Record T>
    static std::shared_ptr<T> get_and_cache_meta(SDB& db, uint32_t id) {
        static_assert(std::is_base_of_v<SMetaBase, T>, "metadata records derive from SMetaBase");
        const auto& cached = SFog::Fog_Metadata().instances;
        if (auto it = cached.find(id); it != cached.end()) return std::dynamic_pointer_cast<T>(it->second);
        if (!readable(db, "meta", id)) return std::make_shared<T>();
        auto data = std::make_shared<T>(db.deserialize<T>("meta", id));
        SFog::add_meta(id, data);
        return data;
    }

    // A fresh T read on every call, not cached; a missing row gives the defaults.
    template <engine::Record T>
    static std::shared_ptr<T> get_data(SDB& db, std::string_view table, uint32_t id) {
        return std::make_shared<T>(db.deserialize<T>(table, id));
    }

    template <engine::Record T>
    static void set_data(SDB& db, std::string_view table, uint32_t id, const T& data) {
        db.serialize(table, id, data);
    }

private:
    static bool readable(const SDB& db, std::string_view table, uint32_t id) {
        if (db.is_connected()) return true;
        engine::log::error("Record " + std::to_string(id) + " of table " + std::string(table) +
                           " read before its database was opened; not cached");
        return false;
    }
};

}  // namespace Vesper
