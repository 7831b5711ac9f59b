#pragma once
// What the harnesses share: quiet logs, a scratch folder for parsers that read files, and the one way a
// harness reports a broken promise of the code under test.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz_support {

// Drops every log line from now on: the parsers log each refusal, and printing them all would swamp the
// fuzzer's own output and slow it down.
void silence_logs();

// A folder of this process (on a memory file system when there is one), made on first use and removed at
// normal exit.
const std::filesystem::path& scratch_dir();

// Writes the input bytes to `file`, replacing it; a failure is a broken harness, so it aborts.
void write_file(const std::filesystem::path& file, const uint8_t* data, size_t size);

// Reports a promise the parser broke (printed to stderr) and aborts, which the fuzzer records as a crash.
[[noreturn]] void fail(std::string_view what);

}  // namespace fuzz_support
