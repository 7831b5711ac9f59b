#include "framework/effects/seffect_factory.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "framework/pools/sobject_pool.h"

namespace Vesper {
namespace {

EffectHost& host() {
    struct Installed {
        EffectHost host;
        Installed() {
            engine::frame_loop().add_reset_hook([this] { host = {}; });
        }
    };
    static Installed installed;
    return installed.host;
}

bool overlay_visible() { return host().overlay_visible && host().overlay_visible(); }

}  // namespace

void SEffectFactory::set_host(EffectHost h) { host() = std::move(h); }

void SEffectFactory::init() {
    SEffectFactory* factory = i();
    if (!factory) return;
    PurifierList* list = factory->purifier_list.get();
    const auto find = [list](const char* name) { return list ? list->index_of(name) : -1; };
    factory->_general_purifier = find("general");
    factory->_comic_label_purifier = find("comic");
    factory->_score_purifier = find("score");
    factory->_bullet_hit_purifier = find("bullet_hit");
    factory->_ripples_purifier = find("ripples");
}

PurifierData* SEffectFactory::limiter(int index) {
    SEffectFactory* factory = i();
    if (!factory || index < 0) return nullptr;
    PurifierList* list = factory->purifier_list.get();
    if (!list || static_cast<std::size_t>(index) >= list->purifiers.size()) return nullptr;
    return &list->purifiers[static_cast<std::size_t>(index)];
}

PurifierData* SEffectFactory::general_purifier() { return i() ? limiter(i()->_general_purifier) : nullptr; }
PurifierData* SEffectFactory::comic_label_purifier() { return i() ? limiter(i()->_comic_label_purifier) : nullptr; }
PurifierData* SEffectFactory::score_purifier() { return i() ? limiter(i()->_score_purifier) : nullptr; }
PurifierData* SEffectFactory::bullet_hit_purifier() { return i() ? limiter(i()->_bullet_hit_purifier) : nullptr; }
PurifierData* SEffectFactory::ripples_purifier() { return i() ? limiter(i()->_ripples_purifier) : nullptr; }

bool SEffectFactory::admit(bool purify) {
    if (overlay_visible()) return false;
    if (!purify) return true;
    return admit(general_purifier());
}

bool SEffectFactory::admit(PurifierData* purifier) {
    if (overlay_visible()) return false;
    if (!purifier) {
        // Limiting was asked for but the scene has no such limiter: refuse rather than flood.
        engine::log::error("SEffectFactory: no \"general\" limiter in the scene's PurifierList; effect refused");
        return false;
    }
    return purifier->can_fit_one();
}

engine::Transform* SEffectFactory::scene_root() { return host().scene_root ? host().scene_root() : nullptr; }

void SEffectFactory::after(float delay, std::function<void()> call) {
    if (host().after)
        host().after(delay, std::move(call));
    else
        SObjectPool<>::after(delay, std::move(call));
}

void SEffectFactory::log_missing_pool(uint32_t prefab_id) {
    engine::log::error("SEffectFactory: no pool for effect template " + std::to_string(prefab_id));
}

SEffect* SEffectFactory::create(const SEffect& effect, engine::Vec3 point, engine::Quat q, engine::Transform* parent,
                                bool purify) {
    return create<SEffect>(effect.prefab_id, point, q, parent, purify, effect.destroy_in_seconds);
}

SEffect* SEffectFactory::create(const SEffect& effect, engine::Vec3 position, bool purify) {
    if (purify) return create(effect, position, general_purifier());
    return create<SEffect>(effect.prefab_id, position, false, effect.destroy_in_seconds);
}

SEffect* SEffectFactory::create(const SEffect& effect, engine::Vec3 position, PurifierData* purifier) {
    if (!admit(purifier)) return nullptr;
    SEffect* copy =
        pooled<SEffect>([&] { return SObjectPool<SEffect>::create(effect.prefab_id, scene_root()); }, effect.prefab_id);
    if (!copy) return nullptr;
    copy->transform().set_position(position);
    if (effect.destroy_in_seconds > 0.0f) schedule_destroy<SEffect>(copy, effect.destroy_in_seconds);
    return copy;
}

void SEffectFactory::schedule_destroy(engine::GameObject* o, float delay) {
    if (!o) return;
    if (delay <= 0.0f) {
        engine::destroy(o);
        return;
    }
    engine::Ref<engine::GameObject> ref = o;
    after(delay, [ref] {
        if (ref) engine::destroy(ref.get());
    });
}

}  // namespace Vesper
