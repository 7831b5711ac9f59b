#include "framework/chains/scall_chain.h"

#include <cassert>

#include "framework/core/key_not_found.h"

namespace Vesper {

void SCallChain::add(Action a) {
    assert(a && "SCallChain::add needs a step to call");
    _actions.push_back({std::move(a), false});
}

void SCallChain::add_resume(const std::string& action_name) {
    _name_dict[action_name] = slot_count();
    _actions.push_back({nullptr, true});
}

void SCallChain::go() {
    // A step may drop the last owner of this chain (the level-load chain takes itself out of the registry
    // in its last step); keep the chain alive until this run has returned.
    const std::shared_ptr<SCallChain> keep_alive = weak_from_this().lock();
    while (_index < slot_count()) {
        if (_actions[static_cast<size_t>(_index)].resume_point) return;
        // Run a copy: a step may add steps, which can move the stored ones.
        const Action step = _actions[static_cast<size_t>(_index)].step;
        step();
        // Read after the step: it may have moved the position by resuming this chain.
        _index = _index + 1;
    }
}

void SCallChain::resume(const std::string& action_name) {
    auto it = _name_dict.find(action_name);
    if (it == _name_dict.end()) throw KeyNotFound("SCallChain::resume: no resume point named '" + action_name + "'");
    _index = it->second + 1;
    go();
}

void SCallChain::resume() {
    _index = _index + 1;
    go();
}

}  // namespace Vesper
