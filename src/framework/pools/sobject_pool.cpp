#include "framework/pools/sobject_pool.h"

#include <utility>

#include "engine/tween/tween_system.h"
#include "framework/boot/vesper.h"

namespace Vesper {

std::vector<std::function<void()>>& SObjectPool<void>::clear_interfaces() {
    struct Interfaces {
        std::vector<std::function<void()>> list;
        Interfaces() {
            engine::frame_loop().add_reset_hook([this] { list.clear(); });
        }
    };
    static Interfaces interfaces;
    return interfaces.list;
}

void SObjectPool<void>::clear_all() {
    SObjectPoolContainer* holder = SObjectPoolContainer::i();
    if (!holder) return;
    for (const auto& clear : clear_interfaces()) clear();
    for (const auto& child : holder->game_object().children()) engine::destroy(child.get());
}

void SObjectPool<void>::after(float delay, std::function<void()> call) {
    engine::tweens().delayed_call(Vesper::holder_object(), delay, std::move(call));
}

}  // namespace Vesper
