#pragma once
// Levelled log lines through one replaceable sink. Tests capture it with log::Capture. Any thread may log:
// lines reach the sink one at a time.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Error };

using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view line);
void error(std::string_view line);

// Replaces the sink; returns the previous one. The default sink writes to stderr.
Sink set_sink(Sink sink);

// Number of error lines logged while the engine context is alive (0 without one). The sink itself is the
// process's: it is where lines go, and a Capture puts the previous one back.
int error_count();

// While a RepeatGroup is alive, repeated_error() lines are held by kind; when the outermost group ends, each
// kind is logged once: its first line, with how often it happened when more than once. Without a group the
// lines are logged at once. A group holds only the lines of the thread it lives on.
class RepeatGroup {
public:
    RepeatGroup();
    ~RepeatGroup();
    RepeatGroup(const RepeatGroup&) = delete;
    RepeatGroup& operator=(const RepeatGroup&) = delete;
};

void repeated_error(std::string_view kind, std::string_view line);

// Collects every line while alive, then restores the previous sink.
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };
    explicit Capture(bool echo = false);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    bool contains(std::string_view fragment) const;
    int count(std::string_view fragment) const;
    int errors() const;
    void clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Sink _previous;
};

}  // namespace engine::log
