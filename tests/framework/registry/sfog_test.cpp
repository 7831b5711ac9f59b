#include "framework/registry/sfog.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "common/game_fixture.h"
#include "engine/scene/frame_loop.h"
#include "framework/camera/scamera_view_data.h"
#include "framework/core/key_not_found.h"
#include "framework/core/smeta_base.h"
#include "framework/core/vesper_session.h"
#include "world/player_data.h"

using namespace Vesper;
using World::PlayerData;
using World::PlayerStatsData;

namespace {

struct Payload {
    std::string name;
};

class SFogTest : public testing_support::GameTest {};

// The name of the Payload the general slot holds under `id`; empty when it holds none.
std::string name_at(uint32_t id) {
    const auto p = SFog::as<Payload>(SFog::query_no_exception(id));
    return p ? p->name : std::string();
}

// The registering single-instance slots behave alike.
template <class T>
class SFogSingleSlot : public SFogTest {};
using SingleTypes = ::testing::Types<VesperSession, PlayerData, PlayerStatsData>;
TYPED_TEST_SUITE(SFogSingleSlot, SingleTypes);

TYPED_TEST(SFogSingleSlot, HoldsOneInstanceAndAnyOfItsIdsEmptiesIt) {
    auto first = std::make_shared<TypeParam>();
    auto second = std::make_shared<TypeParam>();
    SFog::add(11, first);
    SFog::add(22, second);

    std::shared_ptr<TypeParam> held;
    SFog::query(held);
    EXPECT_EQ(held, second);
    EXPECT_TRUE(SFog::has(11));
    EXPECT_TRUE(SFog::has(22));

    SFog::remove(11);
    SFog::query(held);
    EXPECT_EQ(held, nullptr);
    EXPECT_FALSE(SFog::has(11));
    EXPECT_TRUE(SFog::has(22));  // the other id stays registered over the empty slot
    EXPECT_NO_THROW(SFog::remove(22));
    EXPECT_FALSE(SFog::has(22));
}

TEST_F(SFogTest, GeneralSlotStoresReplacesAndSharesObjects) {
    auto a = std::make_shared<Payload>(Payload{"a"});
    SFog::add(5, std::any(a));
    EXPECT_TRUE(SFog::has(5));
    EXPECT_EQ(SFog::as<Payload>(SFog::query(5)), a);
    EXPECT_EQ(SFog::as<std::string>(SFog::query(5)), nullptr);  // another type reads as nothing

    auto b = std::make_shared<Payload>(Payload{"b"});
    std::weak_ptr<Payload> watch_a = a;
    a.reset();
    SFog::add(5, std::any(b));
    EXPECT_TRUE(watch_a.expired());  // replaced entries are let go
    EXPECT_EQ(name_at(5), "b");

    // The untyped overload sends even a player record to the general slot.
    SFog::add(6, std::any(std::make_shared<PlayerData>()));
    std::shared_ptr<PlayerData> slot;
    SFog::query(slot);
    EXPECT_EQ(slot, nullptr);
    EXPECT_NE(SFog::as<PlayerData>(SFog::query(6)), nullptr);
}

TEST_F(SFogTest, MissingIdsThrowKeyNotFoundOnlyWhereTheyShould) {
    EXPECT_THROW(SFog::query(404), KeyNotFound);
    EXPECT_THROW(SFog::query(404), std::out_of_range);
    EXPECT_FALSE(SFog::query_no_exception(404).has_value());
    std::shared_ptr<SMetaBase> meta;
    EXPECT_THROW(SFog::query(404, meta), KeyNotFound);
    std::shared_ptr<SCameraViewDataWrapper> view;
    EXPECT_THROW(SFog::query(404, view), KeyNotFound);
    EXPECT_THROW(SFog::query_meta(404), KeyNotFound);
    std::shared_ptr<VesperSession> session = std::make_shared<VesperSession>();
    EXPECT_NO_THROW(SFog::query(session));
    EXPECT_EQ(session, nullptr);
    EXPECT_NO_THROW(SFog::remove(404));
    EXPECT_FALSE(SFog::has(404));
}

TEST_F(SFogTest, NonRegisteringSlotsAreNotInTheIndex) {
    auto view = std::make_shared<SCameraViewDataWrapper>();
    SFog::add(7, view);
    EXPECT_FALSE(SFog::has(7));
    SFog::remove(7);  // does nothing
    std::shared_ptr<SCameraViewDataWrapper> read;
    SFog::query(7, read);
    EXPECT_EQ(read, view);

    auto meta = std::make_shared<SMetaBase>();
    SFog::add_meta(8, meta);
    EXPECT_FALSE(SFog::has(8));
    EXPECT_EQ(SFog::query_meta(8), meta);
    SFog::remove_meta(8);
    EXPECT_THROW(SFog::query_meta(8), KeyNotFound);

    // The player slot of SMetaBase registers; the metadata slot does not.
    SFog::add(9, meta);
    EXPECT_TRUE(SFog::has(9));
    std::shared_ptr<SMetaBase> player;
    SFog::query(9, player);
    EXPECT_EQ(player, meta);
    EXPECT_THROW(SFog::query_meta(9), KeyNotFound);
}

TEST_F(SFogTest, ForceClearAllKeepsMetadataCameraViewsAndPlayerStats) {
    SFog::add(1, std::any(std::make_shared<Payload>()));
    SFog::add(2, std::make_shared<SMetaBase>());
    SFog::add(VesperSession::ID, std::make_shared<VesperSession>());
    SFog::add(PlayerData::ID, std::make_shared<PlayerData>());
    auto stats = std::make_shared<PlayerStatsData>();
    SFog::add(PlayerStatsData::ID, stats);
    SFog::add_meta(3, std::make_shared<SMetaBase>());
    SFog::add(4, std::make_shared<SCameraViewDataWrapper>());

    SFog::force_clear_all();

    EXPECT_TRUE(SFog::fogs().empty());
    EXPECT_FALSE(SFog::query_no_exception(1).has_value());
    std::shared_ptr<SMetaBase> meta;
    EXPECT_THROW(SFog::query(2, meta), KeyNotFound);
    std::shared_ptr<VesperSession> session;
    SFog::query(session);
    EXPECT_EQ(session, nullptr);
    std::shared_ptr<PlayerData> player;
    SFog::query(player);
    EXPECT_EQ(player, nullptr);

    std::shared_ptr<PlayerStatsData> kept_stats;
    SFog::query(kept_stats);
    EXPECT_EQ(kept_stats, stats);
    EXPECT_NO_THROW(SFog::query_meta(3));
    std::shared_ptr<SCameraViewDataWrapper> view;
    EXPECT_NO_THROW(SFog::query(4, view));
}

// An object whose destructor uses the registry, as a chain or a runtime record may.
struct Reentrant {
    uint32_t other_id;
    ~Reentrant() {
        SFog::add(other_id, std::any(std::make_shared<Payload>(Payload{"from destructor"})));
        SFog::remove(other_id + 1);
    }
};

TEST_F(SFogTest, DestructorsMayUseTheRegistryWhileAnEntryIsDropped) {
    for (uint32_t i = 0; i < 64; ++i) SFog::add(1000 + i, std::any(std::make_shared<Payload>()));
    SFog::add(1, std::any(std::make_shared<Reentrant>(Reentrant{500})));
    SFog::remove(1);
    EXPECT_EQ(name_at(500), "from destructor");

    SFog::add(2, std::any(std::make_shared<Reentrant>(Reentrant{600})));
    SFog::add(2, std::any(std::make_shared<Payload>()));  // replacing runs the destructor
    EXPECT_TRUE(SFog::has(600));

    SFog::add(3, std::any(std::make_shared<Reentrant>(Reentrant{700})));
    SFog::force_clear_all();
    EXPECT_TRUE(SFog::has(700));  // added after the clear, by the dropped object
}

TEST_F(SFogTest, EngineResetEmptiesEverySlot) {
    SFog::add_meta(3, std::make_shared<SMetaBase>());
    SFog::add(PlayerStatsData::ID, std::make_shared<PlayerStatsData>());
    SFog::add(1, std::any(std::make_shared<Payload>()));
    restart();
    EXPECT_THROW(SFog::query_meta(3), KeyNotFound);
    std::shared_ptr<PlayerStatsData> stats;
    SFog::query(stats);
    EXPECT_EQ(stats, nullptr);
    EXPECT_FALSE(SFog::has(1));
}

}  // namespace
