#include "presentation/tween/stween_system.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "framework/boot/vesper.h"
#include "presentation/tween/stween.h"
#include "presentation/tween/stween_emission.h"
#include "presentation/utils/cu.h"

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Ref;
using engine::TweenHandle;
using engine::tweens;
using engine::Vec3;

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

template <class V>
TweenHandle with_update(TweenHandle handle, std::function<void(V)> on_update) {
    if (on_update) handle.set_on_update(std::move(on_update));
    return handle;
}

}  // namespace

GameObject* STweenSystem::framework_holder() { return ::Vesper::Vesper::holder_object(); }

TweenHandle STweenSystem::value(float from, float to, float time, std::function<void(float)> on_update) {
    return value(framework_holder(), from, to, time, std::move(on_update));
}

TweenHandle STweenSystem::value(GameObject* obj, float from, float to, float time,
                                std::function<void(float)> on_update) {
    return with_update(tweens().value(obj, from, to, time), std::move(on_update));
}

TweenHandle STweenSystem::value(GameObject* obj, Vec3 from, Vec3 to, float time, std::function<void(Vec3)> on_update) {
    return with_update(tweens().value(obj, from, to, time), std::move(on_update));
}

TweenHandle STweenSystem::update_loop(std::function<void(float)> on_update) {
    return update_loop(nullptr, std::move(on_update));
}

TweenHandle STweenSystem::update_loop(GameObject* obj, std::function<void(float)> on_update) {
    return with_update(tweens().update_loop(obj), std::move(on_update));
}

TweenHandle STweenSystem::delayed_call(float time, std::function<void()> action) {
    return delayed_call(framework_holder(), time, std::move(action));
}

TweenHandle STweenSystem::delayed_call(GameObject* obj, float time, std::function<void()> action) {
    return tweens().delayed_call(obj, time, std::move(action));
}

TweenHandle STweenSystem::move(engine::Transform* target, Vec3 from, Vec3 to, bool world, float tween_time) {
    if (!target) return {};
    Ref<engine::Transform> t(target);
    return tweens().value(&target->game_object(), 0.0f, 1.0f, tween_time).set_on_update([t, from, to, world](float v) {
        engine::Transform* tr = t.get();
        if (!tr) return;
        const Vec3 p = from + (to - from) * clamp01(v);
        if (world)
            tr->set_position(p);
        else
            tr->set_local_position(p);
    });
}

TweenHandle STweenSystem::move_to(engine::Transform* target, Vec3 position, Quat rotation, bool world,
                                  float tween_time) {
    if (!target) return {};
    const Vec3 p0 = world ? target->position() : target->local_position();
    const Quat q0 = world ? target->rotation() : target->local_rotation();
    Ref<engine::Transform> t(target);
    return tweens()
        .value(&target->game_object(), 0.0f, 1.0f, tween_time)
        .set_on_update([t, p0, q0, position, rotation, world](float v) {
            engine::Transform* tr = t.get();
            if (!tr) return;
            const float f = clamp01(v);
            const Vec3 p = p0 + (position - p0) * f;
            const Quat q = Quat::slerp(q0, rotation, f);
            if (world) {
                tr->set_position(p);
                tr->set_rotation(q);
            } else {
                tr->set_local_position(p);
                tr->set_local_rotation(q);
            }
        });
}

TweenHandle STweenSystem::rotate(engine::Transform* target, Quat from, Quat to, bool world, float tween_time) {
    if (!target) return {};
    Ref<engine::Transform> t(target);
    return tweens().value(&target->game_object(), 0.0f, 1.0f, tween_time).set_on_update([t, from, to, world](float v) {
        engine::Transform* tr = t.get();
        if (!tr) return;
        const Quat q = Quat::slerp(from, to, clamp01(v));
        if (world)
            tr->set_rotation(q);
        else
            tr->set_local_rotation(q);
    });
}

TweenHandle STweenSystem::tween_tmp_text(engine::Text* tm, float from, float to, float tween_time) {
    if (!tm) return {};
    Ref<engine::Text> label(tm);
    return tweens().value(&tm->game_object(), from, to, tween_time).set_on_update([label](float v) {
        CU::SetTextAlpha(label.get(), v);
    });
}

void STweenSystem::tween_material_color(engine::MeshRenderer* r, Color to_color, float time) {
    if (!r) return;
    std::shared_ptr<engine::Material> material = r->material();
    Ref<engine::MeshRenderer> renderer(r);
    tweens().value(&r->game_object(), material->color(), to_color, time).set_on_update([renderer, material](Color c) {
        material->set_color(c);
        if (engine::MeshRenderer* mr = renderer.get()) mr->set_material(material);
    });
}

TweenHandle STweenSystem::tween_material_emission(engine::Renderer* r, Color to_color, float time) {
    if (!r) return {};
    std::shared_ptr<engine::Material> material = r->material();
    material->enable_keyword("_EMISSION");
    // From the main colour, not the current emission colour.
    return tweens().value(&r->game_object(), material->color(), to_color, time).set_on_update([material](Color c) {
        material->set_color(STweenEmission::emission_color, c);
    });
}

void STweenSystem::JumpAnimation(engine::RectTransform* rt, float y_offset, Vec3 squash_scale, float jump_time,
                                 float squash_time, std::function<void()> on_complete) {
    if (!rt) return;
    GameObject* obj = &rt->game_object();
    const Ref<engine::RectTransform> rect(rt);
    const float initial_y = rt->anchored_position().y;
    const Vec3 initial_scale = rt->transform().local_scale();

    auto set_y = [rect](float y) {
        if (engine::RectTransform* r = rect.get()) r->set_anchored_position({r->anchored_position().x, y});
    };
    tweens()
        .value(obj, initial_y, initial_y + y_offset, jump_time)
        .set_ease(engine::Ease::OutQuad)
        .set_on_update(set_y)
        .set_on_complete([rect, set_y, initial_y, jump_time] {
            engine::RectTransform* r = rect.get();
            if (!r) return;
            tweens()
                .value(&r->game_object(), r->anchored_position().y, initial_y, jump_time)
                .set_ease(engine::Ease::OutQuad)
                .set_on_update(set_y);
        });

    // The squash starts from whatever scale the element has when its delay is over.
    auto from = std::make_shared<Vec3>(initial_scale);
    const Vec3 squashed = Vec3::scale(squash_scale, initial_scale);
    auto set_scale = [rect](Vec3 s) {
        if (engine::RectTransform* r = rect.get()) r->transform().set_local_scale(s);
    };
    tweens()
        .value(obj, 0.0f, 1.0f, squash_time)
        .set_delay(jump_time * 1.05f)
        .set_on_start([rect, from] {
            if (engine::RectTransform* r = rect.get()) *from = r->transform().local_scale();
        })
        .set_on_update([from, squashed, set_scale](float v) { set_scale(Vec3::lerp(*from, squashed, v)); })
        .set_on_complete([rect, set_scale, initial_scale, squash_time, on_complete = std::move(on_complete)] {
            engine::RectTransform* r = rect.get();
            if (!r) return;
            tweens()
                .value(&r->game_object(), r->transform().local_scale(), initial_scale, squash_time)
                .set_on_update(set_scale);
            if (on_complete) on_complete();
        });
}

void STweenSystem::reset_tweens(GameObject* obj) {
    if (!obj) return;
    std::vector<STween*> found;
    obj->get_components_in_children<STween>(found, true);
    // Resetting may destroy or disable components; each is reached through a weak reference.
    std::vector<Ref<STween>> refs(found.begin(), found.end());
    for (const Ref<STween>& t : refs)
        if (STween* s = t.get()) s->reset_to_initial();
}

void STweenSystem::stop(GameObject* obj) { tweens().cancel(obj); }

void STweenSystem::stop(int32_t& tween_id) {
    if (tween_id == TweenHandle::NO_ID) return;
    tweens().cancel(tween_id);
    tween_id = TweenHandle::NO_ID;
}

void STweenSystem::stop_tween(int32_t id) { tweens().cancel(id); }

void STweenSystem::stop_all() { tweens().cancel_all(); }
