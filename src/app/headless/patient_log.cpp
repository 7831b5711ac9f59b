#include "app/headless/patient_log.h"

#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/autoplay/game_view.h"
#include "app/headless/headless_game.h"
#include "dental/dental_tools.h"
#include "dental/patient.h"
#include "dental/treatment.h"
#include "engine/context/engine_context.h"
#include "world/game_state.h"
#include "world/game_system.h"

namespace app {

namespace {

using Vesper::World::GameState;

double game_time() { return engine::clock().time(); }

// The text the patient flow gives a template in this run; the default procedure stands for none.
std::string procedure_text(const std::string& template_name) {
    std::string text = Vesper::World::GameSystem::procedure_text(template_name);
    if (text.empty()) return std::string(Vesper::World::GameSystem::DEFAULT_PROCEDURE);
    return text;
}

}  // namespace

int64_t resident_kb() {
    std::ifstream statm("/proc/self/statm");
    int64_t size_pages = 0, resident_pages = 0;
    if (!(statm >> size_pages >> resident_pages)) return 0;
    return resident_pages * static_cast<int64_t>(::sysconf(_SC_PAGESIZE)) / 1024;
}

double PatientLog::current_seconds() const { return _current ? game_time() - _current->start_time : 0.0; }

void PatientLog::observe() {
    const std::optional<GameState> state = autoplay::game_state();
    if (!state) return;
    if (!_current) {
        if (*state == GameState::TreatmentTransition) begin();
        return;
    }
    if (_current->states.empty() || _current->states.back() != *state) _current->states.push_back(*state);
    follow_treatment();
    if (*state == GameState::Hallway) finish();
}

void PatientLog::begin() {
    _current.emplace();
    _current->start_time = game_time();
    _current->states = {GameState::Hallway};
    _tool_index = -1;
}

void PatientLog::follow_treatment() {
    const Treatment* treatment = autoplay::scene_treatment();
    if (!treatment) return;
    const Patient* patient = treatment->patient.get();
    if (!patient) return;
    if (_current->template_name.empty()) {
        _current->template_name = patient->prefab_name;
        _current->procedure = procedure_text(patient->prefab_name);
    }
    const auto& steps = treatment->procedure.tool_sequence;
    const int32_t index = treatment->is_treatment_complete ? static_cast<int32_t>(steps.size()) : treatment->tool_index;
    if (index > _tool_index) {
        if (!_current->entries.empty() && !_current->entries.back().completed) {
            _current->entries.back().completed = true;
            _current->entries.back().game_seconds = game_time() - _entry_start;
        }
        // Entries passed over between two frames were asked for and done at once (no teeth left to treat);
        // those whose tool the tray lacks were never asked for.
        const DentalTools* tools = treatment->tools.get();
        auto asked = [&](const Vesper::World::TreatmentToolData& step) {
            return step.tool_name != "next" && tools && tools->get_by_name(step.tool_name);
        };
        for (int32_t i = _tool_index + 1; i < index && i < static_cast<int32_t>(steps.size()); ++i) {
            const auto& step = steps[static_cast<size_t>(i)];
            if (asked(step)) _current->entries.push_back({step.tool_name, step.tooth_indices, 0.0, true});
        }
        if (index < static_cast<int32_t>(steps.size()) && asked(steps[static_cast<size_t>(index)])) {
            const auto& step = steps[static_cast<size_t>(index)];
            _current->entries.push_back({step.tool_name, step.tooth_indices, 0.0, false});
            _entry_start = game_time();
        }
        _tool_index = index;
    } else if (!_current->entries.empty() && !_current->entries.back().completed) {
        _current->entries.back().game_seconds = game_time() - _entry_start;
    }
    if (treatment->is_treatment_complete) _current->completed = true;
}

namespace {

engine::Json patient_json(const PatientRecord& record) {
    engine::Json patient = engine::Json::object();
    patient["template"] = record.template_name;
    patient["procedure"] = record.procedure;
    engine::Json entries = engine::Json::array();
    for (const PatientEntryRecord& entry : record.entries) {
        engine::Json e = engine::Json::object();
        e["tool"] = entry.tool;
        e["teeth"] = entry.teeth;
        e["game_seconds"] = round4(entry.game_seconds);
        e["completed"] = entry.completed;
        entries.push_back(e);
    }
    patient["entries"] = entries;
    patient["completed"] = record.completed;
    engine::Json states = engine::Json::array();
    for (const GameState state : record.states) states.push_back(Vesper::World::game_state_name(state));
    patient["states"] = states;
    patient["rss_kb"] = record.rss_kb;
    return patient;
}

}  // namespace

void PatientLog::finish() {
    _current->rss_kb = resident_kb();
    std::string line = patient_json(*_current).dump() + "\n";
    _current.reset();
    _finished_count += 1;
    if (!_spill_tried) {
        _spill_tried = true;
        _spill.reset(std::tmpfile());
    }
    if (_spill && !_spill_broken) {
        if (std::fwrite(line.data(), 1, line.size(), _spill.get()) == line.size()) return;
        _spill_broken = true;  // a cut line at its end is never read back: the whole one is kept here
    }
    _kept_lines.push_back(std::move(line));
}

engine::Json PatientLog::to_json() const {
    engine::Json out = engine::Json::array();
    if (_spill) {
        std::fflush(_spill.get());
        std::rewind(_spill.get());
        std::string line;
        for (int c; (c = std::fgetc(_spill.get())) != EOF;) {
            if (c != '\n') {
                line += static_cast<char>(c);
                continue;
            }
            out.push_back(engine::Json::parse(line));
            line.clear();
        }
        std::fseek(_spill.get(), 0, SEEK_END);
    }
    for (const std::string& line : _kept_lines) out.push_back(engine::Json::parse(line));
    if (_current) out.push_back(patient_json(*_current));
    return out;
}

}  // namespace app
