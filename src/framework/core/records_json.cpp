// The JSON reading and writing of the framework's records, compiled once here for every user of them.
#include "engine/core/record_codec.h"
#include "framework/camera/scamera_view_data.h"
#include "framework/core/smeta_base.h"
#include "framework/core/sobject.h"
#include "framework/core/sversion.h"
#include "framework/core/vesper_session.h"
#include "framework/ids/sid_list.h"
#include "framework/ids/slevel_id_list.h"
#include "framework/store/sdb_migration_info.h"
#include "framework/timeline/stimeline.h"
#include "framework/timeline/stimeline_record.h"

template struct engine::RecordJson<Vesper::SCameraViewDataWrapper>;
template struct engine::RecordJson<Vesper::SDBMigrationInfo>;
template struct engine::RecordJson<Vesper::SIdList>;
template struct engine::RecordJson<Vesper::SLevelIdList>;
template struct engine::RecordJson<Vesper::SMetaBase>;
template struct engine::RecordJson<Vesper::SObject>;
template struct engine::RecordJson<Vesper::STimeline>;
template struct engine::RecordJson<Vesper::STimelineRecord>;
template struct engine::RecordJson<Vesper::SVersion>;
template struct engine::RecordJson<Vesper::VesperSession>;
