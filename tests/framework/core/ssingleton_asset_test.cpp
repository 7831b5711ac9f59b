#include "framework/core/ssingleton_asset.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/game_fixture.h"
#include "common/temp_dir.h"
#include "engine/core/log.h"
#include "engine/resources/package.h"

namespace {

struct Tuning : Vesper::SSingletonAsset<Tuning> {
    static constexpr const char* ASSET_NAME = "Tuning";
    float zoom_time = 1.0f;
    static constexpr auto fields() { return std::tuple{engine::field("zoom_time", &Tuning::zoom_time)}; }
};

class SSingletonAssetTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::package().set_dir(_package.path());
    }
    void write(const std::string& path, const std::string& text) {
        const auto file = _package.path() / "resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    testing_support::TempDir _package;
};

TEST_F(SSingletonAssetTest, LoadsTheTypedDataAssetOnce) {
    write("Data/Tuning.json", R"({"zoom_time": 2.5})");
    write("Data/Other/Tuning.json", R"({"zoom_time": 9})");
    Tuning* t = Tuning::i();
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->zoom_time, 2.5f);
    t->zoom_time = 4.0f;
    EXPECT_FLOAT_EQ(Tuning::i()->zoom_time, 4.0f);
}

TEST_F(SSingletonAssetTest, FallsBackToTheFirstAssetOfThatNameAndCanBeReplaced) {
    write("Data/B/Tuning.json", R"({"zoom_time": 7})");
    write("Data/A/Tuning.json", R"({"zoom_time": 3})");
    ASSERT_NE(Tuning::i(), nullptr);
    EXPECT_FLOAT_EQ(Tuning::i()->zoom_time, 3.0f);
    auto mine = std::make_shared<Tuning>();
    mine->zoom_time = 0.5f;
    Tuning::set_instance(mine);
    EXPECT_EQ(Tuning::i(), mine.get());
}

TEST_F(SSingletonAssetTest, NoAssetGivesNothingAndOneError) {
    engine::log::Capture capture;
    EXPECT_EQ(Tuning::i(), nullptr);
    EXPECT_EQ(capture.errors(), 1);
    EXPECT_TRUE(capture.contains("Tuning"));
}

}  // namespace
