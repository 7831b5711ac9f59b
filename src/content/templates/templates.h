#pragma once
// The content's object templates: the 16 waiting animals, the 16 patients for the chair, and the hallway
// and surgery blocks, registered with the package's resources under their paths.
#include <array>
#include <string>
#include <string_view>

namespace content {

inline constexpr std::string_view CHARACTERS_FOLDER = "Prefabs/Characters";  // <Kind><Boy|Girl>Side
inline constexpr std::string_view PATIENTS_FOLDER = "Prefabs/Patients";      // <Kind><Boy|Girl>Patient
inline constexpr std::string_view HALLWAY_BLOCK_PATH = "Prefabs/Blocks/Hallway";
inline constexpr std::string_view OFFICE_BLOCK_PATH = "Prefabs/Blocks/DentalOffice";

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
