#include "framework/commands/scmd.h"

#include "engine/core/log.h"
#include "framework/commands/scall_patterns.h"

namespace Vesper {
namespace {

// Calls the handler of `hash` when the table has one; otherwise reports with `type` (nullptr: silently).
template <class Table, class... Args>
void dispatch(const Table& table, uint32_t hash, const char* type, Args&&... args) {
    auto it = table.find(hash);
    if (it != table.end()) {
        it->second(std::forward<Args>(args)...);
        return;
    }
    if (type) SCmd::interface_not_found(type, hash);
}

constexpr const char* SILENT = nullptr;

}  // namespace

void SCmd::interface_not_found(const char* type, uint32_t hash) {
    engine::log::info(std::string("Interface not found for hash:, ") + std::to_string(hash) + ", " + type);
}

void SCmd::go(uint32_t type_hash) { dispatch(SCallPatterns::i_void(), type_hash, "void"); }

void SCmd::go(uint32_t type_hash, int32_t int_data) {
    dispatch(SCallPatterns::i_void_int(), type_hash, SILENT, int_data);
}

void SCmd::go(uint32_t type_hash, uint32_t int_data) {
    dispatch(SCallPatterns::i_void_uint(), type_hash, SILENT, int_data);
}

void SCmd::go(uint32_t type_hash, Out<int32_t> int_data) {
    int_data.value = -1;
    dispatch(SCallPatterns::i_void_out_int(), type_hash, SILENT, int_data.value);
}

void SCmd::go(uint32_t type_hash, Out<uint32_t> uint_data) {
    uint_data.value = 0;
    dispatch(SCallPatterns::i_void_out_uint(), type_hash, SILENT, uint_data.value);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data) {
    dispatch(SCallPatterns::i_void_str(), type_hash, "void str", str_data);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, int32_t int_data) {
    dispatch(SCallPatterns::i_void_str_int(), type_hash, "str int", str_data, int_data);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, uint32_t int_data) {
    dispatch(SCallPatterns::i_void_str_uint(), type_hash, "str int", str_data, int_data);
}

void SCmd::go_bool_int(uint32_t type_hash, bool bool_data, int32_t int_data) {
    dispatch(SCallPatterns::i_void_bool_int(), type_hash, "bool int", bool_data, int_data);
}

void SCmd::go_bool_uint(uint32_t type_hash, bool bool_data, uint32_t int_data) {
    dispatch(SCallPatterns::i_void_bool_uint(), type_hash, "bool int", bool_data, int_data);
}

void SCmd::go_obj_int(uint32_t type_hash, const std::any& obj_data, int32_t int_data) {
    dispatch(SCallPatterns::i_void_obj_int(), type_hash, "obj int", obj_data, int_data);
}

void SCmd::go_obj_uint(uint32_t type_hash, const std::any& obj_data, uint32_t int_data) {
    dispatch(SCallPatterns::i_void_obj_uint(), type_hash, "obj int", obj_data, int_data);
}

void SCmd::go_obj_obj(uint32_t type_hash, const std::any& obj_data1, const std::any& obj_data2) {
    dispatch(SCallPatterns::i_void_obj_obj(), type_hash, "obj obj", obj_data1, obj_data2);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, int32_t int_data, Out<std::string> out_str) {
    out_str.value.clear();
    dispatch(SCallPatterns::i_void_str_int_out_str(), type_hash, "void string int out string", str_data, int_data,
             out_str.value);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, uint32_t uint_data, Out<std::string> out_str) {
    out_str.value.clear();
    dispatch(SCallPatterns::i_void_str_uint_out_str(), type_hash, "void string int out string", str_data, uint_data,
             out_str.value);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, int32_t int_data, const std::string& str_data2) {
    dispatch(SCallPatterns::i_void_str_int_str(), type_hash, "void string int string", str_data, int_data, str_data2);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data, uint32_t uint_data, const std::string& str_data2) {
    dispatch(SCallPatterns::i_void_str_uint_str(), type_hash, "void string int string", str_data, uint_data, str_data2);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data1, const std::string& str_data2, int32_t int_data,
              const std::string& str_data3) {
    dispatch(SCallPatterns::i_void_str_str_int_str(), type_hash, "void string int string", str_data1, str_data2,
             int_data, str_data3);
}

void SCmd::go(uint32_t type_hash, const std::string& str_data1, const std::string& str_data2, uint32_t uint_data,
              const std::string& str_data3) {
    dispatch(SCallPatterns::i_void_str_str_uint_str(), type_hash, "void string int string", str_data1, str_data2,
             uint_data, str_data3);
}

void SCmd::go_obj(uint32_t type_hash, const std::any& obj) {
    dispatch(SCallPatterns::i_void_obj(), type_hash, "void object", obj);
}

void SCmd::go(uint32_t type_hash, const STimelineRecord& record) {
    dispatch(SCallPatterns::i_void_tm_timeline_record(), type_hash, SILENT, record);
}

void SCmd::go(uint32_t type_hash, SRecyclable& record) {
    dispatch(SCallPatterns::i_void_recyclable(), type_hash, SILENT, record);
}

void SCmd::go(uint32_t type_hash, const std::shared_ptr<World::RuntimeData>& runtime) {
    dispatch(SCallPatterns::i_void_world_runtime_data(), type_hash, SILENT, runtime);
}

}  // namespace Vesper
