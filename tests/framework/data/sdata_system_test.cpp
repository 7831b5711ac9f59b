#include "framework/data/sdata_system.h"
#include "engine/core/record_codec.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "framework/boot/boot_fixture.h"
#include "framework/boot/vesper.h"
#include "framework/core/key_not_found.h"
#include "framework/core/sversion.h"
#include "framework/ids/slevel_id_list.h"
#include "framework/registry/sfog.h"
#include "presentation/utils/cu.h"

using namespace Vesper;
using Holder = ::Vesper::Vesper;

namespace {

class SDataSystemTest : public testing_support::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        Holder::init();
    }
};

struct Named : SMetaBase {
    int level = 0;
    static constexpr auto fields() {
        return std::tuple_cat(SMetaBase::fields(), std::tuple{engine::field("level", &Named::level)});
    }
};

TEST_F(SDataSystemTest, GetAndCacheReadsOnceAndSharesTheRecord) {
    SDB& db = Holder::state_db();
    SIdList first;
    first.items = {1, 2};
    SDataSystem::set_data(db, "state", 5, first);

    const auto a = SDataSystem::get_and_cache<SIdList>(db, "state", 5);
    SIdList changed;
    changed.items = {9};
    SDataSystem::set_data(db, "state", 5, changed);
    const auto b = SDataSystem::get_and_cache<SIdList>(db, "state", 5);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->items, (std::vector<uint32_t>{1, 2}));
    EXPECT_TRUE(SFog::has(5));

    // get_data reads every time and hands out distinct records.
    const auto c = SDataSystem::get_data<SIdList>(db, "state", 5);
    const auto d = SDataSystem::get_data<SIdList>(db, "state", 5);
    EXPECT_NE(c, d);
    EXPECT_EQ(c->items, (std::vector<uint32_t>{9}));

    // A cached object of another type reads as nothing, without an error.
    EXPECT_EQ(SDataSystem::get_and_cache<SVersion>(db, "state", 5), nullptr);
}

TEST_F(SDataSystemTest, TheLevelListComesFromTheWorldFile) {
    const auto levels = SDataSystem::get_and_cache<SLevelIdList>(Holder::world_db(), "data", SLevelIdList::ID);
    EXPECT_EQ(levels->items, (std::vector<uint32_t>{CU::hash("level_1"), CU::hash("level_2")}));
    EXPECT_EQ(SFog::as<SLevelIdList>(SFog::query(SLevelIdList::ID)), levels);
    // A missing row is cached as the defaults.
    EXPECT_TRUE(SDataSystem::get_and_cache<SIdList>(Holder::world_db(), "data", 404)->items.empty());
    EXPECT_TRUE(SFog::has(404));
}

TEST_F(SDataSystemTest, MetaRecordsAreCachedInTheMetadataSlot) {
    const auto meta = SDataSystem::get_and_cache_meta<Named>(Holder::vesper_db(), PLAYER_META_ID);
    // The boot cached the player's meta record as an SMetaBase, so it is not a Named.
    EXPECT_EQ(meta, nullptr);
    SFog::remove_meta(PLAYER_META_ID);
    const auto named = SDataSystem::get_and_cache_meta<Named>(Holder::vesper_db(), PLAYER_META_ID);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "player one");
    EXPECT_EQ(SDataSystem::get_and_cache_meta<Named>(Holder::vesper_db(), PLAYER_META_ID), named);
    EXPECT_FALSE(SFog::has(PLAYER_META_ID));
}

TEST_F(SDataSystemTest, AClosedStoreIsReadAsDefaultsAndNothingIsCached) {
    SDB closed;
    engine::log::Capture capture;
    EXPECT_TRUE(SDataSystem::get_and_cache<SIdList>(closed, "data", 3)->items.empty());
    EXPECT_FALSE(SFog::has(3));
    EXPECT_THROW(SFog::query_meta(4), KeyNotFound);
    SDataSystem::get_and_cache_meta<SMetaBase>(closed, 4);
    EXPECT_THROW(SFog::query_meta(4), KeyNotFound);
    EXPECT_EQ(capture.errors(), 2);
}

}  // namespace
