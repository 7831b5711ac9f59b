#pragma once
// SRecyclable: the component on every pooled template and so on each of its copies. The values are set
// on the template; `recycled` is true while a copy rests in its pool.
#include <cstdint>

#include "engine/scene/component.h"

namespace Vesper {

template <class T>
class SObjectPool;

class SRecyclable : public engine::Component {
public:
    // Id of the template; the key of its pool.
    uint32_t prefab_id = 0;
    // Most copies the pool may make; 0 or less: no cap.
    int32_t max_count = -1;
    // Copies made in advance when the pool is created; 0 or less: none.
    int32_t populate_count = -1;
    // Command sent with the copy each time it is taken from the pool; 0: none.
    uint32_t on_create_cmd = 0;
    // Command sent with the copy each time it goes back; 0: none.
    uint32_t on_destroy_cmd = 0;

    bool recycled() const { return _recycled; }

private:
    template <class T>
    friend class SObjectPool;
    bool _recycled = false;
    // Times this copy went back to its pool; a scheduled return checks it has not changed.
    uint32_t _returns = 0;
};

}  // namespace Vesper
