// The outside links of the handlers: the consent dialog's links, the support mail link and what they
// refuse to open.
#include "ui/ui_handlers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/game_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/link_filter.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "ui/outside_links.h"
#include "ui/ui_system.h"

using namespace engine;

namespace {

class RecordingPlatform : public PlatformBackend {
public:
    void open_url(const std::string& url) override { opened.push_back(url); }
    void set_keep_screen_awake(bool) override {}
    NetworkReachability reachability() const override { return NetworkReachability::NotReachable; }
    std::string name() const override { return "test"; }
    std::vector<std::string> opened;
};

class UIHandlersTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform().set_backend(backend);
        handlers = GameObject::create("UIHandlers")->add_component<Vesper::World::UIHandlers>();
    }
    static void set_links(std::string privacy, std::string terms, std::string mail = "", std::string title = "") {
        auto links = std::make_shared<OutsideLinks>();
        links->privacy_policy_url = std::move(privacy);
        links->terms_url = std::move(terms);
        links->support_mail = std::move(mail);
        links->game_title = std::move(title);
        OutsideLinks::set_instance(links);
    }
    std::shared_ptr<RecordingPlatform> backend = std::make_shared<RecordingPlatform>();
    Vesper::World::UIHandlers* handlers = nullptr;
};

TEST_F(UIHandlersTest, PrivacyAndTermsButtonsOpenTheirConfiguredLinks) {
    set_links("https://example.org/privacy", "https://example.org/terms");
    handlers->gdpr_privacy_policy_tapped();
    handlers->gdpr_terms_tapped();
    EXPECT_EQ(backend->opened, (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

TEST_F(UIHandlersTest, EmptyOrUnsafeLinksAreReportedAndNeverOpened) {
    log::Capture capture;
    set_links("", "file:///etc/passwd");
    handlers->gdpr_privacy_policy_tapped();
    handlers->gdpr_terms_tapped();
    EXPECT_TRUE(backend->opened.empty());
    EXPECT_EQ(capture.errors(), 2);
    EXPECT_TRUE(capture.contains("privacy-policy"));
}

TEST_F(UIHandlersTest, RateUsOpensTheRateLinkOnlyWhenOneIsNamedAndThroughTheLinkFilter) {
    log::Capture capture;
    set_links("https://example.org/privacy", "https://example.org/terms");
    Vesper::World::UISystem::show_rate_us();
    EXPECT_TRUE(backend->opened.empty());
    EXPECT_EQ(capture.errors(), 0) << "no rate link is no fault";
    auto links = std::make_shared<OutsideLinks>(*OutsideLinks::i());
    links->rate_us_url = "javascript:alert(1)";
    OutsideLinks::set_instance(links);
    Vesper::World::UISystem::show_rate_us();
    EXPECT_TRUE(backend->opened.empty());
    EXPECT_EQ(capture.errors(), 1);
    links->rate_us_url = "https://store.example.org/fangwick";
    Vesper::World::UISystem::show_rate_us();
    EXPECT_EQ(backend->opened, (std::vector<std::string>{"https://store.example.org/fangwick"}));
}

TEST_F(UIHandlersTest, EscapeWritesSpacesAsPercentTwentyAndEscapesEverythingButLettersDigitsAndMarks) {
    using Vesper::World::UIHandlers;
    struct Case {
        const char* text;
        const char* escaped;
    };
    for (const Case c : {Case{"Fangwick", "Fangwick"}, Case{"", ""}, Case{"a b", "a%20b"}, Case{"1+1", "1%2B1"},
                         Case{"Tom & Zoë", "Tom%20%26%20Zo%C3%AB"}, Case{"-_.~", "-_.~"}, Case{"?=#/", "%3F%3D%23%2F"}})
        EXPECT_EQ(UIHandlers::escape(c.text), c.escaped) << c.text;
}

TEST_F(UIHandlersTest, ContactsOpensTheSupportMailWithTheEscapedTitleAsSubject) {
    set_links("", "", "help@fangwick.example", "Fangwick & Friends + Zoë");
    handlers->contacts_tapped();
    const std::string expected = "mailto:help@fangwick.example?subject=Fangwick%20%26%20Friends%20%2B%20Zo%C3%AB&body=";
    EXPECT_EQ(backend->opened, std::vector<std::string>{expected});
    std::string reason;
    EXPECT_TRUE(is_allowed_link(expected, reason)) << reason;

    log::Capture capture;
    set_links("", "", "", "Fangwick");
    handlers->contacts_tapped();
    EXPECT_EQ(backend->opened.size(), 1u);
    EXPECT_TRUE(capture.contains("support mail"));
}

}  // namespace
