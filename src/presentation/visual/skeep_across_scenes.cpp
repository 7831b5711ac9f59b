#include "presentation/visual/skeep_across_scenes.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

void SKeepAcrossScenes::awake() {
    if (game_object().parent()) {
        engine::log::info("SKeepAcrossScenes: " + name() + " is not a top-level object and is not kept across scenes");
        return;
    }
    engine::scenes().keep_across_loads(game_object());
}
