#include "presentation/utils/detail/text_of.h"

#include <cstdint>

namespace utils_detail {

namespace {
template <class T>
bool try_text(const std::any& value, std::string& out) {
    if (const T* held = std::any_cast<T>(&value)) {
        out = text_of(*held);
        return true;
    }
    return false;
}
}  // namespace

std::string any_text(const std::any& value) {
    if (!value.has_value()) return std::string(NULL_TEXT);
    std::string out;
    if (try_text<std::string>(value, out) || try_text<const char*>(value, out) ||
        try_text<std::string_view>(value, out) || try_text<int>(value, out) || try_text<float>(value, out) ||
        try_text<double>(value, out) || try_text<bool>(value, out) || try_text<uint32_t>(value, out) ||
        try_text<int64_t>(value, out) || try_text<uint64_t>(value, out) || try_text<char>(value, out) ||
        try_text<engine::Vec2>(value, out) || try_text<engine::Vec3>(value, out) ||
        try_text<engine::Vec4>(value, out) || try_text<engine::Quat>(value, out) ||
        try_text<engine::Color>(value, out) || try_text<engine::Color32>(value, out) ||
        try_text<engine::GameObject*>(value, out))
        return out;
    // A value of a kind the log does not know: say so rather than guess at its bytes.
    return "(object)";
}

}  // namespace utils_detail
