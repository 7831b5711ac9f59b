#pragma once
// Data folders for start-up tests: played by the real game, read back, compared before and after.
#include <filesystem>
#include <map>
#include <string>

#include "common/process.h"

namespace testing_support {

// `fangwick --headless --frames 2` on `data` with the test package, plus `extra` flags.
ProcessRun play(const std::filesystem::path& data, const std::string& extra = "");
// The player's session_number in the state file of `data`; -1 when it cannot be read.
int session_number(const std::filesystem::path& data);
// Every entry of `dir` by name: a file's bytes, or "<folder>".
std::map<std::string, std::string> folder_contents(const std::filesystem::path& dir);
// Whether any entry of `dir` has `fragment` in its name.
bool has_entry_named(const std::filesystem::path& dir, const std::string& fragment);

}  // namespace testing_support
