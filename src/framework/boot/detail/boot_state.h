#pragma once
// Internal: the framework holder's open databases, the boot steps and whether init has run, owned by the framework
// context (the databases close with it).
#include <vector>

#include "framework/boot/vesper.h"
#include "framework/store/sdb.h"

namespace Vesper::detail {

struct BootState {
    SDB vesper_db;
    SDB world_db;
    SDB state_db;
    std::vector<Vesper::BootStep> steps;
    bool initialized = false;

    void close() {
        vesper_db.close();
        world_db.close();
        state_db.close();
    }
};

}  // namespace Vesper::detail
