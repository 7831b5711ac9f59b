#pragma once
// SCmd: calls the handler registered under a command id in the table of the pattern its arguments match.
// A missing command leaves out arguments at their preset value and, for most patterns, logs one info line
// "Interface not found for hash:, <id>, <pattern>". A handler's own error passes through to the caller.
#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/timeline/stimeline_record.h"

namespace Vesper::World {
class RuntimeData;
}  // namespace Vesper::World

namespace Vesper {

class SRecyclable;

// Marks an out argument at the call site: SCmd::go(id, out(value)). The handler gets `value` by reference.
template <class T>
struct Out {
    T& value;
};
template <class T>
Out<T> out(T& value) {
    return Out<T>{value};
}

// Object arguments are passed as a std::any (holding a std::shared_ptr<T>), never converted into one
// implicitly, so a string view or a pointer cannot land in an object table by accident.
template <class A>
concept AnyObject = std::same_as<A, std::any>;

class SCmd {
public:
    static void go(uint32_t type_hash);
    static void go(uint32_t type_hash, int32_t int_data);
    static void go(uint32_t type_hash, uint32_t int_data);
    // Preset to -1 (signed) or 0 (unsigned) before the lookup.
    static void go(uint32_t type_hash, Out<int32_t> int_data);
    static void go(uint32_t type_hash, Out<uint32_t> uint_data);
    static void go(uint32_t type_hash, const std::string& str_data);
    static void go(uint32_t type_hash, const std::string& str_data, int32_t int_data);
    static void go(uint32_t type_hash, const std::string& str_data, uint32_t int_data);
    template <std::same_as<bool> B>
    static void go(uint32_t type_hash, B bool_data, int32_t int_data) {
        go_bool_int(type_hash, bool_data, int_data);
    }
    template <std::same_as<bool> B>
    static void go(uint32_t type_hash, B bool_data, uint32_t int_data) {
        go_bool_uint(type_hash, bool_data, int_data);
    }
    template <AnyObject A>
    static void go(uint32_t type_hash, const A& obj_data, int32_t int_data) {
        go_obj_int(type_hash, obj_data, int_data);
    }
    template <AnyObject A>
    static void go(uint32_t type_hash, const A& obj_data, uint32_t int_data) {
        go_obj_uint(type_hash, obj_data, int_data);
    }
    template <AnyObject A>
    static void go(uint32_t type_hash, const A& obj_data1, const A& obj_data2) {
        go_obj_obj(type_hash, obj_data1, obj_data2);
    }
    // `out_str` is preset to empty text before the lookup.
    static void go(uint32_t type_hash, const std::string& str_data, int32_t int_data, Out<std::string> out_str);
    static void go(uint32_t type_hash, const std::string& str_data, uint32_t uint_data, Out<std::string> out_str);
    static void go(uint32_t type_hash, const std::string& str_data, int32_t int_data, const std::string& str_data2);
    static void go(uint32_t type_hash, const std::string& str_data, uint32_t uint_data, const std::string& str_data2);
    static void go(uint32_t type_hash, const std::string& str_data1, const std::string& str_data2, int32_t int_data,
                   const std::string& str_data3);
    static void go(uint32_t type_hash, const std::string& str_data1, const std::string& str_data2, uint32_t uint_data,
                   const std::string& str_data3);
    template <AnyObject A>
    static void go(uint32_t type_hash, const A& obj) {
        go_obj(type_hash, obj);
    }
    // The handler gets its own copy of `record`.
    static void go(uint32_t type_hash, const STimelineRecord& record);
    static void go(uint32_t type_hash, SRecyclable& record);
    static void go(uint32_t type_hash, const std::shared_ptr<World::RuntimeData>& runtime);
    // No pattern takes a lone flag; without this a bool would silently reach the integer table.
    template <std::same_as<bool> B>
    static void go(uint32_t type_hash, B) = delete;

    // Logs "Interface not found for hash:, <hash>, <type>" at info level.
    static void interface_not_found(const char* type, uint32_t hash);

private:
    static void go_bool_int(uint32_t type_hash, bool bool_data, int32_t int_data);
    static void go_bool_uint(uint32_t type_hash, bool bool_data, uint32_t int_data);
    static void go_obj_int(uint32_t type_hash, const std::any& obj_data, int32_t int_data);
    static void go_obj_uint(uint32_t type_hash, const std::any& obj_data, uint32_t int_data);
    static void go_obj_obj(uint32_t type_hash, const std::any& obj_data1, const std::any& obj_data2);
    static void go_obj(uint32_t type_hash, const std::any& obj);
};

}  // namespace Vesper
