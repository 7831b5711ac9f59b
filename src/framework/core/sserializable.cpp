#include "framework/core/sserializable.h"

#include "engine/scene/game_object.h"

namespace Vesper {

bool SSerializable::active() const { return game_object().active_self(); }

void SSerializable::set_active(bool value) { game_object().set_active(value); }

void SSerializable::add_child(SSerializable& kid) {
    kid.parent_id = id;
    if (kid.transform().parent() != &transform()) kid.transform().set_parent(&transform(), true);
}

}  // namespace Vesper
