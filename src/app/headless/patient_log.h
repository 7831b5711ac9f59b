#pragma once
// PatientLog: what happened to each patient of a run, watched from outside the game after every frame. A
// patient begins when a tap in the hallway starts the walk to the surgery and ends in the next hallway
// (after its treatment, or after the home button); meanwhile the log keeps the game states in the order
// they came and one entry for each tool the treatment asked for, with the game time it took.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/record.h"
#include "world/game_state.h"

namespace app {

struct PatientEntryRecord {
    std::string tool;
    std::vector<int32_t> teeth;
    double game_seconds = 0.0;
    bool completed = false;
};

struct PatientRecord {
    std::string template_name;
    std::string procedure;
    std::vector<PatientEntryRecord> entries;
    bool completed = false;
    std::vector<Vesper::World::GameState> states;
    int64_t rss_kb = 0;
    // Game time when the tap started the patient.
    double start_time = 0.0;
};

class PatientLog {
public:
    // Looks at the game after a frame.
    void observe();

    // The patient being treated (from the tap to the next hallway), or nullptr.
    const PatientRecord* current() const { return _current ? &*_current : nullptr; }
    // Game seconds since the current patient's tap; 0 without one.
    double current_seconds() const;
    // How many patients have finished.
    int64_t finished_count() const { return _finished_count; }

    // The report's "patients": the finished patients, then the current one.
    engine::Json to_json() const;

private:
    void begin();
    void follow_treatment();
    void finish();

    // A finished patient is written out as one line of JSON, so however many a run plays, the log's memory
    // stays that of one: into a temp file, or kept as text where no temp file can be made.
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::optional<PatientRecord> _current;
    std::unique_ptr<std::FILE, FileCloser> _spill;
    bool _spill_tried = false;
    bool _spill_broken = false;
    std::vector<std::string> _kept_lines;
    int64_t _finished_count = 0;
    int32_t _tool_index = -1;
    double _entry_start = 0.0;
};

// The resident memory of this process in kB (from /proc/self/statm); 0 where it cannot be read.
int64_t resident_kb();

}  // namespace app
