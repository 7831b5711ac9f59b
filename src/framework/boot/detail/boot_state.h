#pragma once
// Internal: the framework holder's open databases and whether init has run, owned by the framework
// context (the databases close with it).
#include "framework/store/sdb.h"

namespace Vesper::detail {

struct BootState {
    SDB vesper_db;
    SDB world_db;
    SDB state_db;
    bool initialized = false;
};

}  // namespace Vesper::detail
