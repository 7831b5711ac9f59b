#pragma once
// Internal: the command tables of every call pattern, owned by the framework context.
#include <vector>

#include "framework/commands/scall_patterns.h"

namespace Vesper::detail {

struct CommandTables {
    SCallPatterns::Table<SCallPatterns::Void> i_void;
    SCallPatterns::Table<SCallPatterns::VoidInt> i_void_int;
    SCallPatterns::Table<SCallPatterns::VoidUInt> i_void_uint;
    SCallPatterns::Table<SCallPatterns::VoidOutInt> i_void_out_int;
    SCallPatterns::Table<SCallPatterns::VoidOutUInt> i_void_out_uint;
    SCallPatterns::Table<SCallPatterns::VoidObjInt> i_void_obj_int;
    SCallPatterns::Table<SCallPatterns::VoidObjUInt> i_void_obj_uint;
    SCallPatterns::Table<SCallPatterns::VoidObjObj> i_void_obj_obj;
    SCallPatterns::Table<SCallPatterns::VoidBoolInt> i_void_bool_int;
    SCallPatterns::Table<SCallPatterns::VoidBoolUInt> i_void_bool_uint;
    SCallPatterns::Table<SCallPatterns::VoidStr> i_void_str;
    SCallPatterns::Table<SCallPatterns::VoidStrOutInt> i_void_str_out_int;
    SCallPatterns::Table<SCallPatterns::VoidStrOutUInt> i_void_str_out_uint;
    SCallPatterns::Table<SCallPatterns::VoidStrInt> i_void_str_int;
    SCallPatterns::Table<SCallPatterns::VoidStrIntStr> i_void_str_int_str;
    SCallPatterns::Table<SCallPatterns::VoidStrUInt> i_void_str_uint;
    SCallPatterns::Table<SCallPatterns::VoidStrUIntStr> i_void_str_uint_str;
    SCallPatterns::Table<SCallPatterns::VoidStrStrIntStr> i_void_str_str_int_str;
    SCallPatterns::Table<SCallPatterns::VoidStrIntOutStr> i_void_str_int_out_str;
    SCallPatterns::Table<SCallPatterns::VoidStrUIntOutStr> i_void_str_uint_out_str;
    SCallPatterns::Table<SCallPatterns::VoidStrStrUIntStr> i_void_str_str_uint_str;
    SCallPatterns::Table<SCallPatterns::VoidObj> i_void_obj;
    SCallPatterns::Table<SCallPatterns::VoidTMTimelineRecord> i_void_tm_timeline_record;
    SCallPatterns::Table<SCallPatterns::VoidSRecyclable> i_void_recyclable;
    SCallPatterns::Table<SCallPatterns::VoidWorldRuntimeData> i_void_world_runtime_data;
    std::vector<SCallPatterns::Registration> registrations;
    bool initialized = false;
};

}  // namespace Vesper::detail
