// Booting on a worker: the window boots the game while its own thread opens the window. The backends are
// only ever called from the caller's thread, a boot that fails raises its error when it is finished, and a
// host that goes meanwhile waits for its boot.
#include "app/host/game_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/boot/data_folder.h"
#include "common/temp_dir.h"
#include "content/scenes/game_content.h"
#include "engine/context/engine_context.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"

namespace {

// Records each keep-awake call with the thread that made it.
class ThreadRecordingPlatform final : public engine::PlatformBackend {
public:
    struct Call {
        bool keep_awake;
        std::thread::id thread;
    };
    void open_url(const std::string&) override {}
    void set_keep_screen_awake(bool keep_awake) override { calls.push_back({keep_awake, std::this_thread::get_id()}); }
    engine::NetworkReachability reachability() const override { return engine::NetworkReachability::ViaLocalArea; }
    std::string name() const override { return "recording"; }

    std::vector<Call> calls;
};

class GameHostTest : public ::testing::Test {
protected:
    std::unique_ptr<app::GameHost> make_host() {
        app::GameBackends backends;
        backends.platform = platform;
        return std::make_unique<app::GameHost>(std::move(backends),
                                               app::GameFolders{FANGWICK_TEST_PACKAGE_DIR, dir.path()}, 1);
    }

    testing_support::TempDir dir;
    engine::log::Capture log;  // no sounds: every clip the boot names is missing
    std::shared_ptr<ThreadRecordingPlatform> platform = std::make_shared<ThreadRecordingPlatform>();
};

TEST_F(GameHostTest, BootingOnAWorkerMakesTheBootsPlatformCallsHereOnceFinished) {
    std::unique_ptr<app::GameHost> host = make_host();
    host->start_boot(std::launch::async);
    // Until the boot has asked for the screen to stay awake (which a held call would pass on later).
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!host->engine().platform().keep_screen_awake() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(host->engine().platform().keep_screen_awake()) << "the boot never asked";
    EXPECT_TRUE(platform->calls.empty()) << "held while booting";
    host->finish_boot();

    // The game scene's keep-awake request arrives, from this thread.
    ASSERT_FALSE(platform->calls.empty());
    EXPECT_TRUE(platform->calls.back().keep_awake);
    for (const auto& call : platform->calls) EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_EQ(host->engine().scenes().active().name(), content::GAME_SCENE);
    // Once booted, calls go straight through again.
    host->engine().platform().set_keep_screen_awake(false);
    EXPECT_FALSE(platform->calls.back().keep_awake);
}

TEST_F(GameHostTest, ABootThatFailsOnAWorkerRaisesItsErrorWhenFinished) {
    const engine::DataFolderLock other = app::take_data_folder(dir.path());  // another game holds the folder
    std::unique_ptr<app::GameHost> host = make_host();
    host->start_boot(std::launch::async);
    EXPECT_THROW(host->finish_boot(), app::DataFolderInUse);
}

TEST_F(GameHostTest, WithoutThreadsTheBootRunsWhenFinished) {
    std::unique_ptr<app::GameHost> host = make_host();
    host->start_boot(std::launch::deferred);
    EXPECT_NE(host->engine().scenes().active().name(), content::GAME_SCENE);
    host->finish_boot();
    EXPECT_EQ(host->engine().scenes().active().name(), content::GAME_SCENE);
    ASSERT_FALSE(platform->calls.empty());
    EXPECT_TRUE(platform->calls.back().keep_awake);
}

TEST_F(GameHostTest, AHostGoneWhileBootingWaitsForItsBoot) {
    for (const std::launch launch : {std::launch::async, std::launch::deferred}) {
        std::unique_ptr<app::GameHost> host = make_host();
        host->start_boot(launch);
        host.reset();
        // The folder is free again: the boot finished (or never started) before the host went.
        EXPECT_NO_THROW(app::take_data_folder(dir.path()));
    }
}

}  // namespace
