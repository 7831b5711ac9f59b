#include "engine/core/log.h"

#include <cstdio>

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

void emit(Level level, std::string_view line) {
    if (level == Level::Error && EngineContext::exists()) ++EngineContext::current().errors_logged();
    if (current_sink()) current_sink()(level, line);
}

}  // namespace

void info(std::string_view line) { emit(Level::Info, line); }
void error(std::string_view line) { emit(Level::Error, line); }

Sink set_sink(Sink sink) {
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

int error_count() { return EngineContext::exists() ? EngineContext::current().errors_logged() : 0; }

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
