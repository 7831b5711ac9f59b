#include "framework/ids/id_system.h"

#include <gtest/gtest.h>

#include <string>

#include "common/game_fixture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "presentation/utils/cu.h"

using namespace Vesper;

namespace {

struct Block : SSerializable {};

class IdSystemTest : public testing_support::GameTest {
protected:
    template <class T = SSerializable>
    static T& make(const std::string& name, uint32_t id) {
        T* s = engine::GameObject::create(name)->add_component<T>();
        s->id = id;
        return *s;
    }
};

TEST_F(IdSystemTest, FindsByIdByNameAndByNameHash) {
    SSerializable& a = make("region_a", 10);
    Block& b = make<Block>("block_b", 20);
    IdSystem::add(a, true);  // the flag keeps the id
    IdSystem::add(b);

    EXPECT_EQ(a.id, 10u);
    EXPECT_EQ(IdSystem::get_by_id(10), &a);
    EXPECT_EQ(IdSystem::get_by_name("block_b"), &b);
    EXPECT_EQ(IdSystem::get_by_name_hash(CU::hash("region_a")), &a);
    EXPECT_EQ(IdSystem::get_hash(20), CU::hash("block_b"));
    EXPECT_EQ(IdSystem::get_by_id<Block>(20), &b);
    EXPECT_EQ(IdSystem::get_by_id<Block>(10), nullptr);
    EXPECT_EQ(IdSystem::get_by_name_hash<Block>(CU::hash("region_a")), nullptr);
    EXPECT_EQ(IdSystem::get_by_id(99), nullptr);
    EXPECT_EQ(IdSystem::get_by_name("nobody"), nullptr);
    EXPECT_EQ(IdSystem::get_hash(99), 0u);
}

TEST_F(IdSystemTest, SameNameTwiceTheLastWinsAndRemovingTheFirstDropsTheName) {
    SSerializable& first = make("twin", 1);
    SSerializable& second = make("twin", 2);
    IdSystem::add(first);
    IdSystem::add(second);
    EXPECT_EQ(IdSystem::get_by_name("twin"), &second);

    IdSystem::remove(first);
    EXPECT_EQ(IdSystem::get_by_name("twin"), nullptr);
    EXPECT_EQ(IdSystem::get_by_id(1), nullptr);
    EXPECT_EQ(IdSystem::get_by_id(2), &second);
    EXPECT_EQ(IdSystem::get_hash(1), 0u);

    IdSystem::remove(first);  // missing entries are ignored
    EXPECT_EQ(IdSystem::get_by_id(2), &second);
}

TEST_F(IdSystemTest, RemoveUsesTheObjectsCurrentName) {
    SSerializable& a = make("before", 5);
    IdSystem::add(a);
    a.game_object().set_name("after");
    IdSystem::remove(a);
    // The entry under the old name stays (it names an id that is gone).
    EXPECT_EQ(IdSystem::name_hash_to_id().count(CU::hash("before")), 1u);
    EXPECT_EQ(IdSystem::get_by_name("before"), nullptr);
}

TEST_F(IdSystemTest, UpdateHashMovesTheNameOrAddsOne) {
    SSerializable& a = make("old_name", 7);
    IdSystem::add(a);
    IdSystem::update_hash(7, CU::hash("new_name"));
    EXPECT_EQ(IdSystem::get_by_name("new_name"), &a);
    EXPECT_EQ(IdSystem::get_by_name("old_name"), nullptr);
    EXPECT_EQ(IdSystem::get_hash(7), CU::hash("new_name"));

    // An id without a hash gets the mapping and nothing else is removed.
    IdSystem::update_hash(8, CU::hash("other"));
    EXPECT_EQ(IdSystem::name_hash_to_id().at(CU::hash("other")), 8u);
    EXPECT_EQ(IdSystem::get_by_name("new_name"), &a);
    EXPECT_EQ(IdSystem::id_to_name_hash().size(), 2u);
}

TEST_F(IdSystemTest, FreedObjectsReadAsNothingAndResetEmptiesTheMaps) {
    SSerializable& a = make("gone", 3);
    IdSystem::add(a);
    engine::destroy_immediate(&a.game_object());
    EXPECT_EQ(IdSystem::get_by_id(3), nullptr);
    EXPECT_EQ(IdSystem::get_by_name("gone"), nullptr);

    restart();
    EXPECT_TRUE(IdSystem::ids().empty());
    EXPECT_TRUE(IdSystem::name_hash_to_id().empty());
    EXPECT_TRUE(IdSystem::id_to_name_hash().empty());
}

TEST_F(IdSystemTest, GenerateIdGivesAFreshIdWithoutRegistering) {
    SSerializable& a = make("fresh", 0);
    IdSystem::generate_id(a);
    const uint32_t first = a.id;
    IdSystem::generate_id(a);
    EXPECT_NE(a.id, first);
    EXPECT_EQ(IdSystem::get_by_id(a.id), nullptr);
    EXPECT_TRUE(IdSystem::ids().empty());
}

}  // namespace
