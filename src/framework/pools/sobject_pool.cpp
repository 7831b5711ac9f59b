#include "framework/pools/sobject_pool.h"

#include "framework/context/framework_context.h"

namespace Vesper {

std::vector<std::function<void()>>& SObjectPool<void>::clear_interfaces() {
    return FrameworkContext::current().pool_clear_interfaces();
}

void SObjectPool<void>::clear_all() {
    SObjectPoolContainer* holder = SObjectPoolContainer::i();
    if (!holder) return;
    for (const auto& clear : clear_interfaces()) clear();
    for (const auto& child : holder->game_object().children()) engine::destroy(child.get());
}

}  // namespace Vesper
