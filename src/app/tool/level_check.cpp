#include "app/tool/level_check.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "dental/consts.h"
#include "engine/core/atomic_file.h"
#include "engine/core/clock.h"
#include "engine/core/json_text.h"
#include "engine/core/record.h"
#include "engine/resources/resources.h"
#include "framework/commands/scall_patterns.h"
#include "framework/timeline/stimeline_record.h"
#include "presentation/utils/cu.h"
#include "world/level_limits.h"
#include "world/timeline_frame_loop.h"
#include "world/timeline_update_system.h"

namespace fangwick_tool {

namespace {

using engine::Json;

// A name-hash member as written in the source: a name (hashed by the database builder) or a number.
struct NamedHash {
    bool valid = false;
    uint32_t hash = 0;
    std::string label;  // "\"prepare_level\"" or the number
};

NamedHash read_hash(const Json& value) {
    NamedHash out;
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        out = {true, CU::hash(name), "\"" + name + "\""};
    } else if (value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0)) {
        const auto n = value.get<uint64_t>();
        if (n <= UINT32_MAX) out = {true, static_cast<uint32_t>(n), std::to_string(n)};
    }
    return out;
}

// A number member; 0 when missing or not a number.
double number_member(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

// As the game reads a float field: one beyond a float is refused and stays 0.
float as_float(double d) { return std::abs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : 0.0f; }

std::string json_number(double value) { return Json(value).dump(); }

bool is_control(uint32_t hash) {
    return hash == Consts::JUMP_HASH || hash == Consts::JUMP_ARG_HASH || hash == Consts::IS_LIKELY_HASH ||
           hash == Consts::NEXT_FRAME_HASH;
}

std::string index_path(std::string_view base, size_t i) { return std::string(base) + "[" + std::to_string(i) + "]"; }

class Checker {
public:
    explicit Checker(std::string file) : _file(std::move(file)) {}

    std::vector<std::string> run(const Json& source) {
        // A level file is a row of the "levels" table, {"id": ..., "json": {...}}, or the record alone.
        const Json& level = source.is_object() && source.contains("json") ? source["json"] : source;
        if (!level.is_object()) return {_file + ": not a level record (expected a JSON object)"};
        // The game refuses such a level whole, so its items are not worth listing.
        const std::vector<std::string> over = Vesper::World::level_limit_problems(level);
        if (!over.empty()) {
            for (const std::string& line : over)
                _problems.push_back(_file + ": " + line + " (the game refuses the level)");
            return _problems;
        }
        const auto regions = level.find("regions");
        if (regions == level.end() || !regions->is_array()) {
            problem("regions", "missing or not an array");
            return _problems;
        }
        for (size_t r = 0; r < regions->size(); ++r) check_region((*regions)[r], index_path("regions", r));
        for (const std::string& view : required_camera_views())
            if (!_camera_views.contains(view))
                problem("cameraViews", "no camera view named \"" + view + "\", which the game moves the camera to");
        return _problems;
    }

private:
    void problem(const std::string& where, const std::string& what) {
        _problems.push_back(_file + ": " + where + ": " + what);
    }

    const Json* array_member(const Json& object, const char* key, const std::string& where) {
        const auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) {
            problem(where + "." + key, "not an array");
            return nullptr;
        }
        return &*it;
    }

    void check_region(const Json& region, const std::string& where) {
        if (!region.is_object()) return problem(where, "not an object");
        check_region_data(region, where);
        if (const Json* blocks = array_member(region, "other", where))
            for (size_t i = 0; i < blocks->size(); ++i) check_block((*blocks)[i], index_path(where + ".other", i));
        if (const Json* views = array_member(region, "cameraViews", where))
            for (const Json& view : *views)
                if (view.is_object() && view.value("name", Json()).is_string())
                    _camera_views.insert(view["name"].get<std::string>());
        if (const Json* timelines = array_member(region, "timelines", where))
            for (size_t i = 0; i < timelines->size(); ++i)
                check_timeline((*timelines)[i], index_path(where + ".timelines", i));
    }

    void check_region_data(const Json& region, const std::string& where) {
        const auto it = region.find("regionJson");
        if (it == region.end()) return;
        if (it->is_object()) return;
        if (!it->is_string()) return problem(where + ".regionJson", "neither a JSON object nor JSON text");
        std::string error;
        const std::optional<Json> text = engine::parse_json(it->get<std::string>(), error);
        if (!text)
            problem(where + ".regionJson", "malformed JSON text: " + error);
        else if (!text->is_object())
            problem(where + ".regionJson", "the text is not a JSON object");
    }

    void check_block(const Json& block, const std::string& where) {
        if (!block.is_object()) return problem(where, "not an object");
        const auto name = block.find("prefabName");
        if (name == block.end() || !name->is_string() || name->get<std::string>().empty())
            return problem(where, "block without a template name (prefabName)");
        const std::string path = "Prefabs/Blocks/" + name->get<std::string>();
        if (!engine::resources().has_template(path))
            problem(where, "block template \"" + name->get<std::string>() + "\" is not registered (" + path + ")");
    }

    void check_timeline(const Json& timeline, const std::string& where) {
        if (!timeline.is_object()) return problem(where, "not an object");
        const auto body = timeline.find("timeline");
        if (body == timeline.end() || !body->is_object()) return problem(where, "no \"timeline\" object");
        const Json* records = array_member(*body, "records", where + ".timeline");
        if (!records) return;
        const auto& actions = Vesper::SCallPatterns::i_void_tm_timeline_record();
        // The records as the game plays them, with their names as written, for the frame-loop check.
        std::vector<Vesper::STimelineRecord> played(records->size());
        std::vector<std::string> label_names(records->size());
        for (size_t i = 0; i < records->size(); ++i) {
            const Json& record = (*records)[i];
            const std::string at = index_path(where + ".records", i);
            if (!record.is_object()) {
                problem(at, "not an object");
                continue;
            }
            Vesper::STimelineRecord& r = played[i];
            const Json flags = record.value("flags", Json(0));
            if (!flags.is_number_integer() || !std::in_range<int32_t>(flags.get<int64_t>())) {
                problem(at, "flags is not a 32-bit whole number");
                continue;
            }
            r.flags = static_cast<int32_t>(flags.get<int64_t>());
            r.time = as_float(number_member(record, "time"));
            r.f = as_float(number_member(record, "f"));
            const NamedHash cmd = read_hash(record.value("cmd_hash", Json(0)));
            if (!cmd.valid) {
                problem(at, "cmd_hash is neither a name nor an unsigned 32-bit number");
                continue;
            }
            const NamedHash hash = read_hash(record.value("hash", Json(0)));
            r.cmd_hash = cmd.hash;
            r.hash = hash.hash;
            label_names[i] = hash.label;
            const bool gate = r.gate();
            const bool label = r.label();
            if (gate) {
                bool opened = false;
                for (const std::string& name : gates_the_game_opens()) opened = opened || CU::hash(name) == cmd.hash;
                if (!opened) problem(at, "gate " + cmd.label + " is never opened by the game");
                continue;
            }
            if (cmd.hash == 0) {
                if (!label) problem(at, "record names no action");
                continue;
            }
            if (!is_control(cmd.hash) && !actions.contains(cmd.hash)) problem(at, "unknown action " + cmd.label);
            if (const double scale = number_member(record, "f");
                cmd.hash == CU::hash("scale_time") && scale > engine::Clock::MAX_TIME_SCALE)
                problem(at, "time scale " + json_number(scale) + " is above the highest, " +
                                json_number(engine::Clock::MAX_TIME_SCALE) + " (the game clamps it)");
        }
        if (const auto loop = Vesper::World::find_frame_loop(played)) {
            const auto label = static_cast<size_t>(loop->label_index);
            problem(index_path(where + ".records", static_cast<size_t>(loop->jump_index)),
                    "the jump to label " + label_names[label] + " (" + index_path("records", label) +
                        ") loops for ever in one frame: every record from the label to the jump is due by the "
                        "label's time (the game stops the timeline)");
        }
    }

    std::string _file;
    std::vector<std::string> _problems;
    std::set<std::string> _camera_views;
};

}  // namespace

const std::vector<std::string>& required_camera_views() {
    static const std::vector<std::string> views{"cv_office_distant"};
    return views;
}

const std::vector<std::string>& gates_the_game_opens() {
    static const std::vector<std::string> gates{"gdpr"};
    return gates;
}

std::string level_check_help() {
    return "fangwick-tool level check FILE: the problems of a level source file, one line each, naming the\n"
           "item; exit status 1 when there is any. Besides unknown actions, missing camera views, unregistered\n"
           "block templates and gates nothing opens, these are errors:\n"
           "  - a jump that loops for ever in one frame (the game stops such a timeline after " +
           std::to_string(Vesper::World::TimelineUpdateSystem::MAX_RECORDS_PER_FRAME) +
           " records in a frame);\n"
           "  - a scale_time above " +
           json_number(engine::Clock::MAX_TIME_SCALE) +
           " (the game clamps it);\n"
           "  - a level beyond the limits the game refuses a level by: " +
           Vesper::World::LevelLimits::describe() + ".\n";
}

std::vector<std::string> check_level(const std::filesystem::path& file) {
    std::string text, error;
    if (!engine::read_whole_file(file, text, error, Vesper::World::LevelLimits::MAX_RECORD_BYTES))
        return {file.string() + ": " + error};
    const std::optional<Json> source = engine::parse_json(text, error);
    if (!source) return {file.string() + ": malformed JSON: " + error};
    try {
        return Checker(file.string()).run(*source);
    } catch (const Json::exception& e) {
        return {file.string() + ": " + e.what()};
    }
}

}  // namespace fangwick_tool
