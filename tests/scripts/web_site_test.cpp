// The browser build's site as the build writes it (src/app/web/make_site.py) and as scripts/web serves it
// (scripts/web-serve.py), over a small folder of stand-in game files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/process.h"
#include "common/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::run_process;

const std::string SOURCE = FANGWICK_SOURCE_DIR;

// Binary mode keeps the bytes as they are, as the PNG and wasm checks need. A missing or empty
// file gives an empty string, which the wait for the server's port relies on.
std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

bool have(const char* program) { return run_process(std::string("command -v ") + program).status == 0; }

class WebSiteTest : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running. The game files are runs
    // of repeated text, so their compressed copies come out smaller and a wrong coding shows in
    // the body length. fangwick-tool.js and the xx table are there to be left out, one of the file
    // list and the other of the notices.
    void SetUp() override {
        if (!have("brotli") || !have("rsvg-convert")) GTEST_SKIP() << "needs brotli and rsvg-convert";
        write(site() / "fangwick.js", std::string(3000, 'j'));
        write(site() / "fangwick.data", std::string(4000, 'd'));
        write_wasm("first build");
        write(site() / "fangwick-tool.js", "not part of the page");
        write(package() / "ui/Texts/de.json",
              R"({"Title": "Fangwick", "Notice.OtherTab": "Fangwick ist in einem anderen Tab geöffnet"})");
        write(package() / "ui/Texts/xx.json", R"({"Title": "no notices here"})");
        write(package() / "ui/Texts/en.json", R"({"Desktop.Comment": "Treat the teeth of the animals"})");
    }

    fs::path site() const { return _root.path() / "site"; }
    fs::path package() const { return _root.path() / "package"; }

    // The marker changes both content and length: "first build" plus a digit is 12 bytes, 400
    // times makes 4800, while "second build" makes 5200.
    void write_wasm(const std::string& marker) {
        std::string bytes;
        for (int i = 0; i < 400; ++i) bytes += marker + std::to_string(i % 7);
        write(site() / "fangwick.wasm", bytes);
    }

    // Works in place, so a second call meets the output of the first beside the game files. A
    // failed ASSERT ends this function but not the test that called it.
    void make_site() {
        const auto run =
            run_process("python3 " + SOURCE + "/src/app/web/make_site.py " + site().string() + " " + SOURCE +
                        "/src/app/web " + SOURCE + "/assets/art/icon.svg " + package().string() + " rsvg-convert");
        ASSERT_EQ(run.status, 0) << run.output;
    }

    // -dc unpacks to standard output and leaves the file in place. With 2>&1 an error message
    // becomes part of the result, so a damaged copy shows up as a mismatch.
    std::string decoded(const std::string& tool, const fs::path& file) {
        return run_process(tool + " -dc " + file.string() + " 2>&1").output;
    }

    testing_support::TempDir _root;
};

TEST_F(WebSiteTest, TheSiteHasItsManifestIconsNoticesListAndCompressedCopies) {
    make_site();
    const nlohmann::json manifest = nlohmann::json::parse(read(site() / "manifest.webmanifest"));
    EXPECT_EQ(manifest["display"], "fullscreen");
    EXPECT_EQ(manifest["orientation"], "landscape");
    EXPECT_EQ(manifest["start_url"], "fangwick.html");
    EXPECT_EQ(manifest["description"], "Treat the teeth of the animals");
    ASSERT_EQ(manifest["icons"].size(), 2u);
    for (const auto& icon : manifest["icons"]) {
        const std::string png = read(site() / icon["src"].get<std::string>());
        // The width fills bytes 16 to 19 of a PNG, so the size is checked before indexing. The
        // lower two bytes are enough below 65536: 512 is stored as 2 and 0, and 2 × 256 + 0 = 512.
        ASSERT_GT(png.size(), 24u);
        // The PNG's own width, big-endian in its header, is the size the manifest gives.
        const unsigned width = (static_cast<unsigned char>(png[18]) << 8) | static_cast<unsigned char>(png[19]);
        EXPECT_EQ(std::to_string(width) + "x" + std::to_string(width), icon["sizes"]) << icon["src"];
    }
    // The length 4 is given because the text holds zero bytes; without it the string would end at
    // the first one.
    EXPECT_EQ(read(site() / "favicon.ico").substr(0, 4), std::string("\0\0\1\0", 4));

    // Only the tables that have a notice, under their language code; the English stays in the page.
    EXPECT_EQ(nlohmann::json::parse(read(site() / "notices.json")),
              nlohmann::json::parse(R"({"de": {"other_tab": "Fangwick ist in einem anderen Tab geöffnet"}})"));

    std::set<std::string> listed;
    std::istringstream lines(read(site() / "site-files.txt"));
    for (std::string line; std::getline(lines, line);) listed.insert(line);
    // The page, script, wasm, data and worker come with .br and .gz copies, while icons, manifest
    // and notices stand alone. The list does not name itself.
    const std::set<std::string> expected = {"fangwick.html",
                                            "fangwick.html.br",
                                            "fangwick.html.gz",
                                            "fangwick.js",
                                            "fangwick.js.br",
                                            "fangwick.js.gz",
                                            "fangwick.wasm",
                                            "fangwick.wasm.br",
                                            "fangwick.wasm.gz",
                                            "fangwick.data",
                                            "fangwick.data.br",
                                            "fangwick.data.gz",
                                            "manifest.webmanifest",
                                            "icon-192.png",
                                            "icon-512.png",
                                            "favicon.ico",
                                            "notices.json",
                                            "sw.js",
                                            "sw.js.br",
                                            "sw.js.gz"};
    EXPECT_EQ(listed, expected);
    for (const char* name : {"fangwick.wasm", "fangwick.js", "fangwick.data"}) {
        EXPECT_EQ(decoded("brotli", site() / (std::string(name) + ".br")), read(site() / name)) << name;
        EXPECT_EQ(decoded("gzip", site() / (std::string(name) + ".gz")), read(site() / name)) << name;
    }
}

TEST_F(WebSiteTest, ANewBuildIsANewWorkerCacheWithFreshCompressedCopies) {
    make_site();
    const std::string first_worker = read(site() / "sw.js");
    // This run finds the first run's output in the folder, so the worker's version may depend
    // neither on those leftovers nor on the time of the run.
    make_site();
    EXPECT_EQ(read(site() / "sw.js"), first_worker) << "the same files are the same version";
    EXPECT_NE(first_worker.find("\"fangwick.wasm\""), std::string::npos);
    EXPECT_EQ(first_worker.find("@VERSION@"), std::string::npos);

    // Written a moment later, as a relink does: the copies must follow, or a browser gets the old game.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    write_wasm("second build");
    make_site();
    EXPECT_NE(read(site() / "sw.js"), first_worker);
    // The copies of the first build still lie in the folder, so a run that kept them would unpack
    // to the old text here.
    EXPECT_EQ(decoded("brotli", site() / "fangwick.wasm.br"), read(site() / "fangwick.wasm"));
    EXPECT_EQ(decoded("gzip", site() / "fangwick.wasm.gz"), read(site() / "fangwick.wasm"));
}

TEST_F(WebSiteTest, TheServerSendsOnlyTheSitesFilesInTheCodingTheBrowserTakes) {
    make_site();
    const fs::path out = _root.path() / "server.txt";
    // Port 0 lets the system pick a free port, and the server writes the chosen number to
    // server.txt. The process object has to live until the client has its answers.
    testing_support::BackgroundProcess server(
        "python3 " + SOURCE + "/scripts/web-serve.py " + site().string() + " 127.0.0.1 0", out);
    std::string port;
    // Waits up to 100 × 50 ms = 5 seconds. Until the server has written something, the read finds
    // no word and port stays empty, which keeps the loop going.
    for (int i = 0; i < 100 && port.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::istringstream(read(out)) >> port;
    }
    ASSERT_FALSE(port.empty()) << "the server never said its port";
    const auto size = [&](const std::string& name) { return std::to_string(fs::file_size(site() / name)); };
    struct Case {
        std::string path;
        std::string accept;
        std::string expected;  // status, Content-Encoding, body length
    };
    // br wins over gzip even when it is named last, q=0 rules a coding out, and an empty header
    // gets the plain file. icon-192.png has no compressed copy, so it goes out plain although br
    // is accepted. The .br copy and site-files.txt exist in the folder but are not served by name.
    // The last two paths lead back to a real file through the parent folder and still get 404.
    const Case cases[] = {
        {"/fangwick.wasm", "gzip, deflate, br", "200 br " + size("fangwick.wasm.br")},
        {"/fangwick.wasm", "gzip", "200 gzip " + size("fangwick.wasm.gz")},
        {"/fangwick.wasm", "br;q=0, gzip", "200 gzip " + size("fangwick.wasm.gz")},
        {"/fangwick.wasm", "", "200 - " + size("fangwick.wasm")},
        {"/icon-192.png", "br", "200 - " + size("icon-192.png")},
        {"/", "br", "302 - 0"},
        {"/fangwick.wasm.br", "br", "404 - 0"},
        {"/fangwick-tool.js", "br", "404 - 0"},
        {"/site-files.txt", "", "404 - 0"},
        {"/../site/fangwick.js", "", "404 - 0"},
        {"/%2e%2e/site/fangwick.js", "", "404 - 0"},
    };
    // One client asks them all in turn, one line each.
    std::string command =
        "python3 -c 'import http.client, sys\n"
        "for path, accept in zip(sys.argv[2::2], sys.argv[3::2]):\n"
        "    c = http.client.HTTPConnection(\"127.0.0.1\", int(sys.argv[1]))\n"
        "    c.request(\"GET\", path, headers={\"Accept-Encoding\": accept})\n"
        "    r = c.getresponse(); body = r.read()\n"
        "    print(r.status, r.getheader(\"Content-Encoding\") or \"-\", len(body))' " +
        port;
    // After the port the arguments run in pairs, which the client takes apart with the slices
    // [2::2] and [3::2]. The quotes keep an empty accept value as an argument of its own; without
    // them the pairs would shift.
    for (const Case& c : cases) command += " '" + c.path + "' '" + c.accept + "'";
    std::istringstream answers(run_process(command).output);
    // Answers are matched to cases by order alone. If the client stops early, getline leaves
    // answer empty and the remaining cases fail.
    for (const Case& c : cases) {
        std::string answer;
        std::getline(answers, answer);
        EXPECT_EQ(answer, c.expected) << c.path << " " << c.accept;
    }
}

}  // namespace
