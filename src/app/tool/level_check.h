#pragma once
// `fangwick-tool level check FILE`: the problems of one level source file that would make the game
// misbehave without failing: timeline records that name no known action, camera views the game moves to
// but the level lacks, blocks whose template is not registered, gates that nothing in the game opens,
// jumps that loop for ever within one frame and time scales the game clamps. A level beyond the limits
// the game refuses levels by (LevelLimits) gets only those problems.
#include <filesystem>
#include <string>
#include <vector>

namespace fangwick_tool {

// One line per problem, each naming the item ("regions[0].timelines[0].records[3]") and what is wrong;
// empty when the level is sound. A file that cannot be read or parsed is one problem naming the file.
// The known actions are those registered for timeline records (SCallPatterns) plus the control records;
// call after the commands and the content templates are registered.
std::vector<std::string> check_level(const std::filesystem::path& file);

// The help text of `level check`: what it reports and the limits it holds a level to.
std::string level_check_help();

// The camera views the game asks for by name, and the gates it opens by name.
const std::vector<std::string>& required_camera_views();
const std::vector<std::string>& gates_the_game_opens();

}  // namespace fangwick_tool
