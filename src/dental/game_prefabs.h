#pragma once
// GamePrefabs: the templates and effects the game instantiates, as a data asset (Data/GamePrefabs.json).
// Each entry is the resource path of a registered template ("Prefabs/Characters/FoxGirlSide"); the
// getters load the templates on demand.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.h"
#include "engine/scene/game_object.h"
#include "framework/core/ssingleton_asset.h"

class WaitingPatient;
class DentalOffice;

struct GamePrefabs : Vesper::SSingletonAsset<GamePrefabs> {
    static constexpr const char* ASSET_NAME = "GamePrefabs";

    // The sound holder (an SFXComponent) the audio system instantiates.
    std::string sfx;
    // Small confetti at a finished tooth or tool, big confetti at a finished patient, tartar splinters.
    std::string victory_confetti_effect;
    std::string victory_confetti_big_effect;
    std::string stone_effect;
    // The waiting-animal templates the hallway is filled from, in catalogue order.
    std::vector<std::string> game_characters;
    // The surgery templates, one placed per patient.
    std::vector<std::string> offices;
    // The tooth material in normal and in ultraviolet view.
    std::string normal_tooth_mat;
    std::string uv_tooth_mat;
    // Template of the sprite highlight.
    std::string sprite_highlight;

    static constexpr auto fields() {
        return std::tuple{engine::field("sfx", &GamePrefabs::sfx),
                          engine::field("victory_confetti_effect", &GamePrefabs::victory_confetti_effect),
                          engine::field("victory_confetti_big_effect", &GamePrefabs::victory_confetti_big_effect),
                          engine::field("stone_effect", &GamePrefabs::stone_effect),
                          engine::field("game_characters", &GamePrefabs::game_characters),
                          engine::field("offices", &GamePrefabs::offices),
                          engine::field("normal_tooth_mat", &GamePrefabs::normal_tooth_mat),
                          engine::field("uv_tooth_mat", &GamePrefabs::uv_tooth_mat),
                          engine::field("sprite_highlight", &GamePrefabs::sprite_highlight)};
    }

    // The template at `path`; nullptr with one error line naming the path when none is registered there.
    static const engine::GameObject* load(const std::string& path);
    // The WaitingPatient of every game_characters template, in order; entries without a template or
    // without a WaitingPatient are skipped with one error line each.
    std::vector<const WaitingPatient*> characters() const;
    // The same for the offices.
    std::vector<const DentalOffice*> office_templates() const;
};
