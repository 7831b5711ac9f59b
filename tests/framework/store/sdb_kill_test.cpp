// Saves through SDB in a child process that is killed with SIGKILL at random moments: afterwards the file
// must be sound and hold the last save the child reported as done.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "framework/store/sdb.h"
#include "store_fixture.h"

namespace {

using Vesper::SDB;

constexpr int KILLS = 300;
constexpr uint32_t ROW_IDS[] = {194997738u, 1490509291u, 2319487776u};

// The record saved as number `n`: which row it goes to, and a body whose size varies so that saves span
// one or several pages and the log grows into checkpoints.
uint32_t row_of(uint64_t n) { return ROW_IDS[n % 3]; }
std::string record_of(uint64_t n) {
    return "{\n    \"save\": " + std::to_string(n) + ",\n    \"pad\": \"" +
           std::string(100 + (n * 2654435761u) % 40000, 'p') + "\"\n}";
}
uint64_t save_number_in(const std::string& json) {
    const size_t at = json.find("\"save\": ");
    return at == std::string::npos ? 0 : std::stoull(json.substr(at + 8));
}

// The child: opens the state file (copying it out when missing) and saves records numbered from `first`,
// reporting each number through `ack` once its save has returned.
[[noreturn]] void run_saver(int ack, uint64_t first) {
    engine::log::set_sink(nullptr);
    try {
        SDB db;
        db.connect("game_world_state", false, false);
        for (uint64_t n = first;; ++n) {
            db.serialize_json("state", row_of(n), record_of(n));
            if (::write(ack, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
        }
    } catch (...) {
        _exit(4);
    }
}

class SDBKillTest : public testing_support::StoreTest {};

TEST_F(SDBKillTest, KilledSaverNeverCorruptsTheFileNorLosesAnAcknowledgedSave) {
    package_db("game_world_state");
    std::mt19937 random(20240611);
    uint64_t next = 1;       // the number the next child starts from
    uint64_t acked[3] = {};  // per row: the last number acknowledged (0: none since the file was installed)
    int killed_mid_run = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        if (kill % 40 == 39) {
            // Now and then start over from the package, so kills also land in the copy-out.
            for (const char* suffix : {"", "-wal", "-shm"})
                std::filesystem::remove(installed("game_world_state").string() + suffix);
            std::fill(std::begin(acked), std::end(acked), 0);
        }
        int pipe_fds[2];
        ASSERT_EQ(::pipe(pipe_fds), 0);
        const uint64_t first = next;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_fds[0]);
            run_saver(pipe_fds[1], first);
        }
        ::close(pipe_fds[1]);

        // Kill at a random moment: wait for a random number of acknowledged saves (none: the kill may land
        // before the open or in the copy-out), then a random fraction of a save more. Counting saves rather
        // than time keeps the spread of moments the same on a loaded machine.
        const int saves_first = std::uniform_int_distribution<int>(0, 24)(random);
        const auto extra = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random));
        uint64_t last = 0;
        auto drain = [&](int timeout_ms) {
            pollfd p{pipe_fds[0], POLLIN, 0};
            while (::poll(&p, 1, timeout_ms) > 0) {
                uint64_t n;
                const ssize_t got = ::read(pipe_fds[0], &n, sizeof n);
                if (got != static_cast<ssize_t>(sizeof n)) return;
                last = n;
                if (timeout_ms == 0) continue;
                return;
            }
        };
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (saves_first > 0 && (last < first || last - first + 1 < static_cast<uint64_t>(saves_first)) &&
               std::chrono::steady_clock::now() < give_up)
            drain(10);
        const auto deadline = std::chrono::steady_clock::now() + extra;
        while (std::chrono::steady_clock::now() < deadline) drain(1);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << WEXITSTATUS(status);
        drain(0);  // acknowledgements still in the pipe
        ::close(pipe_fds[0]);

        if (last >= first) {
            ++killed_mid_run;
            for (uint64_t n = first; n <= last; ++n) acked[n % 3] = n;
        }
        // The one save that may have finished without its acknowledgement.
        const uint64_t unacked = last >= first ? last + 1 : first;
        next = unacked + 1;

        if (!std::filesystem::exists(installed("game_world_state"))) continue;  // killed before the copy landed
        // Alternate the checker's connection so that some kills meet a log a killed writer left to a reader
        // and some meet a writer, which recovers it (and a closing writer keeps it, folding it once long).
        SDB check;
        ASSERT_NO_THROW(check.connect("game_world_state", kill % 2 == 0, false));
        auto integrity = check.get_reader("PRAGMA integrity_check;");
        ASSERT_TRUE(integrity->read());
        ASSERT_EQ(integrity->get_string(0), "ok");
        for (int row = 0; row < 3; ++row) {
            std::string json;
            const bool found = check.deserialize_json("state", ROW_IDS[row], json);
            if (acked[row] != 0) {
                ASSERT_TRUE(found) << "acknowledged save " << acked[row] << " lost";
            }
            if (!found) continue;
            const uint64_t stored = save_number_in(json);
            const bool may_be_unacked = unacked % 3 == static_cast<uint64_t>(row) && stored == unacked;
            EXPECT_TRUE(stored == acked[row] || may_be_unacked)
                << "row " << row << " holds save " << stored << ", last acknowledged " << acked[row];
            EXPECT_EQ(json, record_of(stored));
            acked[row] = stored;  // committed now: no later kill may take it back
        }
    }
    // The random moments must reach into the saves, not only the start-up.
    EXPECT_GT(killed_mid_run, KILLS / 4);
}

TEST_F(SDBKillTest, ReplacingAStaleFileDropsTheLogALostWriterLeftBehind) {
    package_db("game_world", "packaged");
    write_table("installed", "meta", R"([{"id": 1443428288, "json": {"version": "1.0", "migrate": true}}])");
    write_table("installed", "data", R"([{"id": 1, "json": {"name": "installed"}}])");
    build("installed", installed("game_world"));
    // A writer that ends without closing leaves its committed saves in the -wal file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::log::set_sink(nullptr);
        SDB db;
        db.connect("game_world", false, false);
        for (uint32_t id = 1; id <= 50; ++id) db.serialize_json("data", id, R"({"name": "from the old log"})");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(installed("game_world").string() + "-wal"));

    SDB db;
    db.set_app_version("2.0");
    db.connect("game_world", true, true);
    auto integrity = db.get_reader("PRAGMA integrity_check;");
    ASSERT_TRUE(integrity->read());
    EXPECT_EQ(integrity->get_string(0), "ok");
    std::string json;
    ASSERT_TRUE(db.deserialize_json("data", 1, json));
    EXPECT_NE(json.find("packaged"), std::string::npos) << json;
    EXPECT_FALSE(db.deserialize_json("data", 2, json));
}

}  // namespace
