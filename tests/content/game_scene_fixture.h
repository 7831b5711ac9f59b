#pragma once
// The packaged Game scene loaded in a fresh engine, with a data folder of its own.
#include <gtest/gtest.h>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "content/scenes/game_content.h"
#include "engine/resources/data_dir.h"
#include "engine/resources/package.h"
#include "engine/scene/scene.h"

namespace testing_support {

class GameSceneFixture : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
        engine::set_data_dir(data.path());
        content::register_game_content();
        ASSERT_TRUE(engine::scenes().load(content::GAME_SCENE));
    }

    TempDir data;
};

}  // namespace testing_support
