#include "engine/core/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/context/engine_context.h"

namespace engine::log {
namespace {

void write_stderr(Level level, std::string_view line) {
    std::fprintf(stderr, "%s %.*s\n", level == Level::Error ? "[error]" : "[info]", static_cast<int>(line.size()),
                 line.data());
}

Sink& current_sink() {
    static Sink sink = write_stderr;
    return sink;
}

// Lines may come from workers (the game boots on one while the window's thread opens the window):
// one at a time, each whole.
std::mutex& emit_mutex() {
    static std::mutex m;
    return m;
}

void emit(Level level, std::string_view line) {
    const std::lock_guard lock(emit_mutex());
    if (level == Level::Error && EngineContext::exists()) ++EngineContext::current().errors_logged();
    if (current_sink()) current_sink()(level, line);
}

struct Repeat {
    std::string kind;
    std::string first_line;
    int count = 0;
};

struct Repeats {
    int depth = 0;
    std::vector<Repeat> held;
};

// A group holds the lines of its own thread.
Repeats& repeats() {
    thread_local Repeats r;
    return r;
}

}  // namespace

RepeatGroup::RepeatGroup() { ++repeats().depth; }

RepeatGroup::~RepeatGroup() {
    Repeats& r = repeats();
    if (--r.depth > 0) return;
    std::vector<Repeat> held = std::move(r.held);
    r.held.clear();
    for (const Repeat& repeat : held)
        emit(Level::Error, repeat.count > 1 ? repeat.first_line + " (" + std::to_string(repeat.count) + " times)"
                                            : repeat.first_line);
}

void repeated_error(std::string_view kind, std::string_view line) {
    Repeats& r = repeats();
    if (r.depth == 0) return emit(Level::Error, line);
    for (Repeat& repeat : r.held)
        if (repeat.kind == kind) {
            ++repeat.count;
            return;
        }
    r.held.push_back({std::string(kind), std::string(line), 1});
}

void info(std::string_view line) { emit(Level::Info, line); }
void error(std::string_view line) { emit(Level::Error, line); }

Sink set_sink(Sink sink) {
    const std::lock_guard lock(emit_mutex());
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

int error_count() {
    const std::lock_guard lock(emit_mutex());
    return EngineContext::exists() ? EngineContext::current().errors_logged() : 0;
}

Capture::Capture(bool echo) {
    _previous = set_sink([this, echo](Level level, std::string_view line) {
        _lines.push_back({level, std::string(line)});
        if (echo) write_stderr(level, line);
    });
}

Capture::~Capture() { set_sink(std::move(_previous)); }

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int Capture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int Capture::errors() const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.level == Level::Error) ++n;
    return n;
}

}  // namespace engine::log
