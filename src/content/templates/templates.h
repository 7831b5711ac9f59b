#pragma once
// The content's object templates: the 16 waiting animals, the 16 patients for the chair, the hallway
// block and the four surgery designs, registered with the package's resources under their paths.
#include <array>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view CHARACTERS_FOLDER = "Prefabs/Characters";  // <Kind><Boy|Girl>Side
inline constexpr std::string_view PATIENTS_FOLDER = "Prefabs/Patients";      // <Kind><Boy|Girl>Patient
inline constexpr std::string_view HALLWAY_BLOCK_PATH = "Prefabs/Blocks/Hallway";
inline constexpr std::string_view PREFABS_BLOCKS_FOLDER = "Prefabs/Blocks";
// The level's surgery block: the first of the office designs.
inline constexpr std::string_view OFFICE_BLOCK_PATH = "Prefabs/Blocks/DentalOffice";

// The soft glow drawn over a sprite (GameSystem::highlight_sprite copies it onto the sprite).
inline constexpr std::string_view SPRITE_HIGHLIGHT_PATH = "Prefabs/Effects/SpriteHighlight";

// A surgery design of GamePrefabs.offices: its template name under Prefabs/Blocks and its room's sprite.
struct OfficeDesign {
    std::string_view name;
    std::string_view room_sprite;
};
inline constexpr std::array<OfficeDesign, 4> OFFICE_DESIGNS{{{"DentalOffice", "Blocks/DentalOffice/room"},
                                                             {"DentalOfficeSky", "Surgery/Offices/room_sky"},
                                                             {"DentalOfficeMint", "Surgery/Offices/room_mint"},
                                                             {"DentalOfficeSun", "Surgery/Offices/room_sun"}}};

// The animal kinds in catalogue order; each comes as a boy and a girl.
inline constexpr std::array<std::string_view, 8> ANIMAL_KINDS = {"Giraffe",  "Fox",   "Panda", "Tiger",
                                                                 "Elephant", "Zebra", "Hare",  "Monkey"};

// "FoxGirl" for (1, true): the animal's name without its template suffix.
std::string animal_name(int kind_index, bool girl);
// The resource paths of the waiting-animal templates ("Prefabs/Characters/FoxGirlSide"), boy then girl
// of each kind in catalogue order: what GamePrefabs.game_characters lists.
std::array<std::string, 16> character_template_paths();

// Registers the waiting animals and their patients only.
void register_character_templates();
// Registers every template above (again replacing earlier registrations) and names the layers.
void register_templates();

}  // namespace content
