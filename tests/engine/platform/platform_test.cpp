#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/null/null_platform.h"
#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/link_filter.h"

using namespace engine;

namespace {

struct LinkCase {
    const char* url;
    bool allowed;
    const char* reason;  // fragment of the refusal
};

TEST(LinkFilterTest, OnlyWebAndMailLinksOfPlainPrintableTextPass) {
    const LinkCase cases[] = {
        {"https://example.org/privacy", true, ""},
        {"http://example.org", true, ""},
        {"HTTPS://Example.org/terms?x=1#top", true, ""},
        {"mailto:support@example.org?subject=Fangwick&body=", true, ""},
        {"https://user@example.org:8443/a", true, ""},
        {"", false, "empty"},
        {"file:///etc/passwd", false, "scheme \"file\""},
        {"javascript:alert(1)", false, "scheme \"javascript\""},
        {"intent://scan/#Intent;end", false, "scheme \"intent\""},
        {"ftp://example.org", false, "scheme \"ftp\""},
        {"example.org/privacy", false, "no scheme"},
        {"-https://example.org", false, "no scheme"},
        {"https:example.org", false, "must start with https://"},
        {"https://", false, "no host"},
        {"https://:80/x", false, "no host"},
        {"mailto:", false, "no address"},
        {"mailto:?subject=x", false, "no address"},
        {"https://example.org/a b", false, "whitespace"},
        {"https://example.org/\n--help", false, "control character"},
        {"https://example.org/\tx", false, "control character"},
        {"https://example.org/\x7f", false, "control character"},
        {"https://exämple.org", false, "outside ASCII"},
        {"https://example.org/\"x\"", false, "links must escape"},
        {"https://example.org/a|b", false, "links must escape"},
        {"https://example.org/$(reboot)`x`", false, "links must escape"},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        std::string reason;
        EXPECT_EQ(is_allowed_link(c.url, reason), c.allowed) << reason;
        if (!c.allowed) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
    std::string reason;
    EXPECT_FALSE(is_allowed_link("https://example.org/" + std::string(2100, 'a'), reason));
    EXPECT_NE(reason.find("longer than"), std::string::npos);
}

class PlatformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend = std::make_shared<backends::NullPlatform>();
        platform().set_backend(backend);
    }
    std::shared_ptr<backends::NullPlatform> backend;
};

TEST_F(PlatformTest, RefusedLinksNeverReachTheBackendAndAreLoggedPrintably) {
    log::Capture capture;
    EXPECT_TRUE(platform().open_url("https://example.org/privacy"));
    EXPECT_FALSE(platform().open_url("file:///etc/passwd"));
    EXPECT_FALSE(platform().open_url("https://example.org/\nfake log line"));
    EXPECT_EQ(backend->opened_links(), (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_EQ(capture.errors(), 2);
    EXPECT_TRUE(capture.contains("refused to open \"https://example.org/\\x0Afake log line\""));
}

TEST_F(PlatformTest, KeepAwakeReachabilityAndNameComeFromTheBackend) {
    platform().set_keep_screen_awake(true);
    platform().set_keep_screen_awake(false);
    EXPECT_EQ(backend->keep_awake_calls(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(platform().keep_screen_awake());
    EXPECT_TRUE(platform().internet_reachable());
    backend->set_reachability(NetworkReachability::NotReachable);
    EXPECT_FALSE(platform().internet_reachable());
    EXPECT_EQ(platform().name(), "headless");
    platform().set_backend(nullptr);
    EXPECT_FALSE(platform().internet_reachable()) << "without a backend there is no network";
}

}  // namespace
