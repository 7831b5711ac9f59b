#pragma once
// SCallPatterns: one command table per call pattern (argument list), from command id to handler. The game
// adds the functions that register its named commands; initialize() runs them once, and SCmd::go dispatches
// through the tables.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/timeline/stimeline_record.h"

namespace Vesper::World {
class RuntimeData;
}  // namespace Vesper::World

namespace Vesper {

class SRecyclable;

class SCallPatterns {
public:
    // The call patterns. A lambda whose arguments would fit several patterns is wrapped in its pattern type
    // when registered, e.g. register_handler(id, SCallPatterns::VoidUInt([](uint32_t) { ... })).
    using Void = std::function<void()>;
    using VoidInt = std::function<void(int32_t data)>;
    using VoidUInt = std::function<void(uint32_t data)>;
    using VoidOutInt = std::function<void(int32_t& data)>;
    using VoidOutUInt = std::function<void(uint32_t& data)>;
    using VoidObjInt = std::function<void(const std::any& obj_data, int32_t int_data)>;
    using VoidObjUInt = std::function<void(const std::any& obj_data, uint32_t int_data)>;
    using VoidObjObj = std::function<void(const std::any& obj_data1, const std::any& obj_data2)>;
    using VoidBoolInt = std::function<void(bool bool_data, int32_t int_data)>;
    using VoidBoolUInt = std::function<void(bool bool_data, uint32_t int_data)>;
    using VoidStr = std::function<void(const std::string& str_data)>;
    using VoidStrOutInt = std::function<void(const std::string& str_data, int32_t& int_data)>;
    using VoidStrOutUInt = std::function<void(const std::string& str_data, uint32_t& int_data)>;
    using VoidStrInt = std::function<void(const std::string& str_data, int32_t int_data)>;
    using VoidStrIntStr =
        std::function<void(const std::string& str_data, int32_t int_data, const std::string& out_str)>;
    using VoidStrUInt = std::function<void(const std::string& str_data, uint32_t int_data)>;
    using VoidStrUIntStr =
        std::function<void(const std::string& str_data, uint32_t int_data, const std::string& out_str)>;
    using VoidStrStrIntStr = std::function<void(const std::string& str_data1, const std::string& str_data2,
                                                int32_t int_data, const std::string& str_data3)>;
    using VoidStrIntOutStr = std::function<void(const std::string& str_data, int32_t int_data, std::string& out_str)>;
    using VoidStrUIntOutStr = std::function<void(const std::string& str_data, uint32_t int_data, std::string& out_str)>;
    using VoidStrStrUIntStr = std::function<void(const std::string& str_data1, const std::string& str_data2,
                                                 uint32_t uint_data, const std::string& str_data3)>;
    using VoidObj = std::function<void(const std::any& obj)>;
    using VoidTMTimelineRecord = std::function<void(STimelineRecord record)>;
    using VoidSRecyclable = std::function<void(SRecyclable& record)>;
    using VoidWorldRuntimeData = std::function<void(const std::shared_ptr<World::RuntimeData>& record)>;

    template <class Pattern>
    using Table = std::unordered_map<uint32_t, Pattern>;

    // Adds `action` to its pattern's table under `hash`. An id already in that table is refused:
    // std::invalid_argument, and the first handler stays. The same id may be used in different tables.
    static void register_handler(uint32_t hash, Void action);
    static void register_handler(uint32_t hash, VoidInt action);
    static void register_handler(uint32_t hash, VoidUInt action);
    static void register_handler(uint32_t hash, VoidOutInt action);
    static void register_handler(uint32_t hash, VoidOutUInt action);
    static void register_handler(uint32_t hash, VoidObjInt action);
    static void register_handler(uint32_t hash, VoidObjUInt action);
    static void register_handler(uint32_t hash, VoidObjObj action);
    static void register_handler(uint32_t hash, VoidBoolInt action);
    static void register_handler(uint32_t hash, VoidBoolUInt action);
    static void register_handler(uint32_t hash, VoidStr action);
    static void register_handler(uint32_t hash, VoidStrOutInt action);
    static void register_handler(uint32_t hash, VoidStrOutUInt action);
    static void register_handler(uint32_t hash, VoidStrInt action);
    static void register_handler(uint32_t hash, VoidStrIntStr action);
    static void register_handler(uint32_t hash, VoidStrUInt action);
    static void register_handler(uint32_t hash, VoidStrUIntStr action);
    static void register_handler(uint32_t hash, VoidStrStrIntStr action);
    static void register_handler(uint32_t hash, VoidStrIntOutStr action);
    static void register_handler(uint32_t hash, VoidStrUIntOutStr action);
    static void register_handler(uint32_t hash, VoidStrStrUIntStr action);
    static void register_handler(uint32_t hash, VoidObj action);
    static void register_handler(uint32_t hash, VoidTMTimelineRecord action);
    static void register_handler(uint32_t hash, VoidSRecyclable action);
    static void register_handler(uint32_t hash, VoidWorldRuntimeData action);

    // A function that registers named commands with register_handler.
    using Registration = void (*)();
    // Adds `registration` to the ones initialize() runs, in the order added. Added after initialize() has
    // run, it runs at once. Adding the same function again does nothing.
    static void add_registration(Registration registration);
    // Runs the added registrations; only the first call does anything.
    static void initialize();
    static bool s_initialized();

    // The tables.
    static Table<Void>& i_void();
    static Table<VoidInt>& i_void_int();
    static Table<VoidUInt>& i_void_uint();
    static Table<VoidOutInt>& i_void_out_int();
    static Table<VoidOutUInt>& i_void_out_uint();
    static Table<VoidObjInt>& i_void_obj_int();
    static Table<VoidObjUInt>& i_void_obj_uint();
    static Table<VoidObjObj>& i_void_obj_obj();
    static Table<VoidBoolInt>& i_void_bool_int();
    static Table<VoidBoolUInt>& i_void_bool_uint();
    static Table<VoidStr>& i_void_str();
    static Table<VoidStrOutInt>& i_void_str_out_int();
    static Table<VoidStrOutUInt>& i_void_str_out_uint();
    static Table<VoidStrInt>& i_void_str_int();
    static Table<VoidStrIntStr>& i_void_str_int_str();
    static Table<VoidStrUInt>& i_void_str_uint();
    static Table<VoidStrUIntStr>& i_void_str_uint_str();
    static Table<VoidStrStrIntStr>& i_void_str_str_int_str();
    static Table<VoidStrIntOutStr>& i_void_str_int_out_str();
    static Table<VoidStrUIntOutStr>& i_void_str_uint_out_str();
    static Table<VoidStrStrUIntStr>& i_void_str_str_uint_str();
    static Table<VoidObj>& i_void_obj();
    static Table<VoidTMTimelineRecord>& i_void_tm_timeline_record();
    static Table<VoidSRecyclable>& i_void_recyclable();
    static Table<VoidWorldRuntimeData>& i_void_world_runtime_data();
};

}  // namespace Vesper
