#pragma once
// SLevelLoadCommand: which level the next load takes, by source.
#include <cstdint>

namespace Vesper {

enum class LevelLoadSource : int32_t {
    // The player's current level.
    NextLevel = 0,
    // The level loaded last.
    LastLoaded = 1,
    // None: level id 0.
    Server = 2,
    // The command's specific_level_id.
    Specific = 3,
    // The first level of the group of the player's current level.
    NextLevelGroup = 4,
    // The first level of the group of the level loaded last.
    LastLoadedGroup = 5,
};

class SLevelLoadCommand {
public:
    LevelLoadSource source = LevelLoadSource::NextLevelGroup;
    uint32_t specific_level_id = 0;
    // Not read.
    bool replay = false;
    bool show_main_menu = true;
};

}  // namespace Vesper
