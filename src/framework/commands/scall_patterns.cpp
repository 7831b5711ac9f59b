#include "framework/commands/scall_patterns.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/context/framework_context.h"

namespace Vesper {
namespace {

detail::CommandTables& tables() { return FrameworkContext::current().commands(); }

template <class Pattern>
void add(SCallPatterns::Table<Pattern>& table, uint32_t hash, Pattern action, const char* table_name) {
    if (!action) throw std::invalid_argument(std::string("SCallPatterns: empty handler for ") + table_name);
    auto [it, inserted] = table.try_emplace(hash, std::move(action));
    if (!inserted)
        throw std::invalid_argument("SCallPatterns: command " + std::to_string(hash) + " is already registered in " +
                                    table_name);
}

}  // namespace

void SCallPatterns::register_handler(uint32_t hash, Void action) { add(i_void(), hash, std::move(action), "i_void"); }
void SCallPatterns::register_handler(uint32_t hash, VoidInt action) {
    add(i_void_int(), hash, std::move(action), "i_void_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidUInt action) {
    add(i_void_uint(), hash, std::move(action), "i_void_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidOutInt action) {
    add(i_void_out_int(), hash, std::move(action), "i_void_out_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidOutUInt action) {
    add(i_void_out_uint(), hash, std::move(action), "i_void_out_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidObjInt action) {
    add(i_void_obj_int(), hash, std::move(action), "i_void_obj_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidObjUInt action) {
    add(i_void_obj_uint(), hash, std::move(action), "i_void_obj_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidObjObj action) {
    add(i_void_obj_obj(), hash, std::move(action), "i_void_obj_obj");
}
void SCallPatterns::register_handler(uint32_t hash, VoidBoolInt action) {
    add(i_void_bool_int(), hash, std::move(action), "i_void_bool_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidBoolUInt action) {
    add(i_void_bool_uint(), hash, std::move(action), "i_void_bool_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStr action) {
    add(i_void_str(), hash, std::move(action), "i_void_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrOutInt action) {
    add(i_void_str_out_int(), hash, std::move(action), "i_void_str_out_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrOutUInt action) {
    add(i_void_str_out_uint(), hash, std::move(action), "i_void_str_out_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrInt action) {
    add(i_void_str_int(), hash, std::move(action), "i_void_str_int");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrIntStr action) {
    add(i_void_str_int_str(), hash, std::move(action), "i_void_str_int_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrUInt action) {
    add(i_void_str_uint(), hash, std::move(action), "i_void_str_uint");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrUIntStr action) {
    add(i_void_str_uint_str(), hash, std::move(action), "i_void_str_uint_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrStrIntStr action) {
    add(i_void_str_str_int_str(), hash, std::move(action), "i_void_str_str_int_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrIntOutStr action) {
    add(i_void_str_int_out_str(), hash, std::move(action), "i_void_str_int_out_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrUIntOutStr action) {
    add(i_void_str_uint_out_str(), hash, std::move(action), "i_void_str_uint_out_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidStrStrUIntStr action) {
    add(i_void_str_str_uint_str(), hash, std::move(action), "i_void_str_str_uint_str");
}
void SCallPatterns::register_handler(uint32_t hash, VoidObj action) {
    add(i_void_obj(), hash, std::move(action), "i_void_obj");
}
void SCallPatterns::register_handler(uint32_t hash, VoidTMTimelineRecord action) {
    add(i_void_tm_timeline_record(), hash, std::move(action), "i_void_tm_timeline_record");
}
void SCallPatterns::register_handler(uint32_t hash, VoidSRecyclable action) {
    add(i_void_recyclable(), hash, std::move(action), "i_void_recyclable");
}
void SCallPatterns::register_handler(uint32_t hash, VoidWorldRuntimeData action) {
    add(i_void_world_runtime_data(), hash, std::move(action), "i_void_world_runtime_data");
}

SCallPatterns::Table<SCallPatterns::Void>& SCallPatterns::i_void() { return tables().i_void; }
SCallPatterns::Table<SCallPatterns::VoidInt>& SCallPatterns::i_void_int() { return tables().i_void_int; }
SCallPatterns::Table<SCallPatterns::VoidUInt>& SCallPatterns::i_void_uint() { return tables().i_void_uint; }
SCallPatterns::Table<SCallPatterns::VoidOutInt>& SCallPatterns::i_void_out_int() { return tables().i_void_out_int; }
SCallPatterns::Table<SCallPatterns::VoidOutUInt>& SCallPatterns::i_void_out_uint() { return tables().i_void_out_uint; }
SCallPatterns::Table<SCallPatterns::VoidObjInt>& SCallPatterns::i_void_obj_int() { return tables().i_void_obj_int; }
SCallPatterns::Table<SCallPatterns::VoidObjUInt>& SCallPatterns::i_void_obj_uint() { return tables().i_void_obj_uint; }
SCallPatterns::Table<SCallPatterns::VoidObjObj>& SCallPatterns::i_void_obj_obj() { return tables().i_void_obj_obj; }
SCallPatterns::Table<SCallPatterns::VoidBoolInt>& SCallPatterns::i_void_bool_int() { return tables().i_void_bool_int; }
SCallPatterns::Table<SCallPatterns::VoidBoolUInt>& SCallPatterns::i_void_bool_uint() {
    return tables().i_void_bool_uint;
}
SCallPatterns::Table<SCallPatterns::VoidStr>& SCallPatterns::i_void_str() { return tables().i_void_str; }
SCallPatterns::Table<SCallPatterns::VoidStrOutInt>& SCallPatterns::i_void_str_out_int() {
    return tables().i_void_str_out_int;
}
SCallPatterns::Table<SCallPatterns::VoidStrOutUInt>& SCallPatterns::i_void_str_out_uint() {
    return tables().i_void_str_out_uint;
}
SCallPatterns::Table<SCallPatterns::VoidStrInt>& SCallPatterns::i_void_str_int() { return tables().i_void_str_int; }
SCallPatterns::Table<SCallPatterns::VoidStrIntStr>& SCallPatterns::i_void_str_int_str() {
    return tables().i_void_str_int_str;
}
SCallPatterns::Table<SCallPatterns::VoidStrUInt>& SCallPatterns::i_void_str_uint() { return tables().i_void_str_uint; }
SCallPatterns::Table<SCallPatterns::VoidStrUIntStr>& SCallPatterns::i_void_str_uint_str() {
    return tables().i_void_str_uint_str;
}
SCallPatterns::Table<SCallPatterns::VoidStrStrIntStr>& SCallPatterns::i_void_str_str_int_str() {
    return tables().i_void_str_str_int_str;
}
SCallPatterns::Table<SCallPatterns::VoidStrIntOutStr>& SCallPatterns::i_void_str_int_out_str() {
    return tables().i_void_str_int_out_str;
}
SCallPatterns::Table<SCallPatterns::VoidStrUIntOutStr>& SCallPatterns::i_void_str_uint_out_str() {
    return tables().i_void_str_uint_out_str;
}
SCallPatterns::Table<SCallPatterns::VoidStrStrUIntStr>& SCallPatterns::i_void_str_str_uint_str() {
    return tables().i_void_str_str_uint_str;
}
SCallPatterns::Table<SCallPatterns::VoidObj>& SCallPatterns::i_void_obj() { return tables().i_void_obj; }
SCallPatterns::Table<SCallPatterns::VoidTMTimelineRecord>& SCallPatterns::i_void_tm_timeline_record() {
    return tables().i_void_tm_timeline_record;
}
SCallPatterns::Table<SCallPatterns::VoidSRecyclable>& SCallPatterns::i_void_recyclable() {
    return tables().i_void_recyclable;
}
SCallPatterns::Table<SCallPatterns::VoidWorldRuntimeData>& SCallPatterns::i_void_world_runtime_data() {
    return tables().i_void_world_runtime_data;
}

bool SCallPatterns::s_initialized() { return tables().initialized; }

void SCallPatterns::add_registration(Registration registration) {
    assert(registration && "SCallPatterns::add_registration needs a function");
    detail::CommandTables& t = tables();
    if (std::find(t.registrations.begin(), t.registrations.end(), registration) != t.registrations.end()) return;
    t.registrations.push_back(registration);
    if (t.initialized) registration();
}

void SCallPatterns::initialize() {
    detail::CommandTables& t = tables();
    if (t.initialized) return;
    t.initialized = true;
    // A registration that adds another runs that one at once, so walk a copy.
    const std::vector<Registration> registrations = t.registrations;
    for (const Registration registration : registrations) registration();
}

}  // namespace Vesper
