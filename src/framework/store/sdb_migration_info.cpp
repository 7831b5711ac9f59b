#include "framework/store/sdb_migration_info.h"

#include "engine/core/record_codec.h"

template struct engine::RecordJson<Vesper::SDBMigrationInfo>;
