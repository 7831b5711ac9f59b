// The packaged outside links: present, and each one a link the platform agrees to open.
#include "ui/outside_links.h"

#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "engine/platform/link_filter.h"
#include "engine/resources/package.h"

namespace {

class OutsideLinksTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::package().set_dir(FANGWICK_TEST_PACKAGE_DIR);
    }
};

TEST_F(OutsideLinksTest, PackagedLinksAreOpenableAndTheMailGoesToAnAddress) {
    const OutsideLinks* links = OutsideLinks::i();
    ASSERT_NE(links, nullptr);
    std::string reason;
    for (const std::string& url : {links->privacy_policy_url, links->terms_url}) {
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        EXPECT_TRUE(engine::is_allowed_link(url, reason)) << url << ": " << reason;
    }
    EXPECT_NE(links->support_mail.find('@'), std::string::npos);
    EXPECT_TRUE(engine::is_allowed_link("mailto:" + links->support_mail, reason)) << reason;
    EXPECT_EQ(links->game_title, "Fangwick");
}

}  // namespace
