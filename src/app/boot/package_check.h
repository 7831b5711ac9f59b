#pragma once
// Whether a folder is an application package at all, before anything is read out of it.
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// What the package folder `dir` lacks (its assets/ and resources/ folders); nothing when it has them.
std::optional<std::string> package_problem(const std::filesystem::path& dir);

}  // namespace app
