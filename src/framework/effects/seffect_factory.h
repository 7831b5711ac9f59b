#pragma once
// SEffectFactory: places short-lived effects from their pools and returns them after their lifetime.
// Named limiters keep effects from piling up, and nothing is created while the game's full-screen overlay
// shows (EffectHost).
// Checks, in order: the overlay flag (a refusal then uses no admission), the limiter (one admission used
// even if the pool then gives nothing), the pool.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/scene/handle.h"
#include "framework/core/key_not_found.h"
#include "framework/core/singleton.h"
#include "framework/effects/effect_host.h"
#include "framework/effects/purifier.h"
#include "framework/effects/seffect.h"
#include "framework/pools/sobject_pool.h"

namespace Vesper {

class SEffectFactory : public SSingleton<SEffectFactory> {
public:
    engine::Ref<PurifierList> purifier_list;

    // Replaces what the factory asks of the game: the overlay flag, the scene root and the game clock.
    static void set_host(EffectHost host);

    // Looks the five limiters up by name: "general", "comic", "score", "bullet_hit", "ripples".
    static void init();
    // The limiters found by init (nullptr when missing).
    static PurifierData* general_purifier();
    static PurifierData* comic_label_purifier();
    static PurifierData* score_purifier();
    static PurifierData* bullet_hit_purifier();
    static PurifierData* ripples_purifier();

    // A copy of `effect`'s template at `point`, rotation `q`, under `parent`; limited by the general
    // limiter when `purify`. nullptr when refused or when the pool gives nothing.
    static SEffect* create(const SEffect& effect, engine::Vec3 point, engine::Quat q, engine::Transform* parent,
                           bool purify);
    // A copy under the current region's root at world `position`.
    static SEffect* create(const SEffect& effect, engine::Vec3 position, bool purify);
    // The same, limited by `purifier` (refused when it is nullptr).
    static SEffect* create(const SEffect& effect, engine::Vec3 position, PurifierData* purifier);

    // The same over any pooled kind, with the template id and lifetime given explicitly.
    template <class T>
    static T* create(uint32_t prefab_id, engine::Vec3 position, bool purify, float destroy_in_seconds) {
        if (!admit(purify)) return nullptr;
        T* copy = pooled<T>([&] { return SObjectPool<T>::create(prefab_id, scene_root()); }, prefab_id);
        if (!copy) return nullptr;
        copy->transform().set_position(position);
        if (destroy_in_seconds > 0.0f) schedule_destroy<T>(copy, destroy_in_seconds);
        return copy;
    }
    template <class T>
    static T* create(uint32_t prefab_id, engine::Vec3 position, engine::Quat q, engine::Transform* parent, bool purify,
                     float destroy_in_seconds) {
        if (!admit(purify)) return nullptr;
        T* copy = pooled<T>([&] { return SObjectPool<T>::create(prefab_id, position, q, parent); }, prefab_id);
        if (!copy) return nullptr;
        if (destroy_in_seconds > 0.0f) schedule_destroy<T>(copy, destroy_in_seconds);
        return copy;
    }

    // Returns `r` to its pool after `delay` seconds of game time (at once when `delay` <= 0), if it still
    // exists and is not resting then.
    template <class T>
    static void schedule_destroy(engine::Ref<T> r, float delay) {
        if (!r) return;
        if (delay <= 0.0f) {
            SObjectPool<T>::destroy(r);
            return;
        }
        after(delay, [r] {
            if (r && !r->recycled()) SObjectPool<T>::destroy(r);
        });
    }
    // Destroys a scene object that is not pooled, after `delay` seconds (at once when `delay` <= 0).
    static void schedule_destroy(engine::GameObject* o, float delay);

    void remap(const engine::CloneMap& map) override { map.remap(purifier_list); }

private:
    static bool admit(bool purify);
    static bool admit(PurifierData* purifier);
    static engine::Transform* scene_root();
    static void after(float delay, std::function<void()> call);
    static void log_missing_pool(uint32_t prefab_id);
    static PurifierData* limiter(int index);
    template <class T, class F>
    static T* pooled(F&& make, uint32_t prefab_id) {
        try {
            return make();
        } catch (const KeyNotFound&) {
            log_missing_pool(prefab_id);
            return nullptr;
        }
    }

    int _general_purifier = -1;
    int _comic_label_purifier = -1;
    int _score_purifier = -1;
    int _bullet_hit_purifier = -1;
    int _ripples_purifier = -1;
};

}  // namespace Vesper
