#include "backends/null/manifest_clip_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/temp_dir.h"
#include "engine/core/log.h"

using backends::ManifestClipLoader;

namespace {

TEST(ManifestClipLoaderTest, FindsClipsByFileNameOrUniqueStem) {
    testing_support::TempDir dir;
    const std::string path = dir.str() + "/manifest.json";
    std::ofstream(path) << R"({"door.wav": 1.25, "pop1.ogg": 0.2, "pop1.wav": 0.3, "hum.ogg": 4})";
    ManifestClipLoader loader(path);
    ASSERT_TRUE(loader.ok());
    const auto door = loader.load("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->name, "door");
    EXPECT_FLOAT_EQ(door->length, 1.25f);
    EXPECT_FLOAT_EQ(loader.load("pop1.wav")->length, 0.3f);
    engine::log::Capture capture;
    EXPECT_FALSE(loader.load("pop1")) << "two files share the stem";
    EXPECT_TRUE(capture.contains("names more than one file"));
    EXPECT_FALSE(loader.load("bell"));
}

TEST(ManifestClipLoaderTest, MissingOrBadManifestIsLoggedWithItsName) {
    engine::log::Capture capture;
    ManifestClipLoader missing("/nonexistent/manifest.json");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(capture.contains("/nonexistent/manifest.json"));
    const auto loader = ManifestClipLoader::from_text(R"({"a.wav": "long", "b.wav": -1, "c.wav": 2})", "inline");
    EXPECT_EQ(loader.size(), 1u);
    EXPECT_EQ(capture.count("has no length in seconds"), 2);
    const auto not_object = ManifestClipLoader::from_text("[1, 2]", "inline");
    EXPECT_FALSE(not_object.ok());
}

}  // namespace
