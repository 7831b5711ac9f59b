#include "framework/ids/xxhash.h"

#include <gtest/gtest.h>
#include <xxhash.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "presentation/utils/cu.h"

using Vesper::XXHash;

namespace {

// Deterministic bytes covering every value, so lanes with high bits set are exercised.
std::vector<uint8_t> bytes(size_t n, uint32_t salt) {
    std::vector<uint8_t> out(n);
    uint32_t x = 2463534242u ^ salt;
    for (auto& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 24);
    }
    return out;
}

constexpr uint32_t SEEDS[] = {0u, 1u, XXHash::PRIME32_1, 0x7FFFFFFFu, 0xFFFFFFFFu};

TEST(XXHash, MatchesTheReferenceOnEveryShortLengthAndSeed) {
    const std::vector<uint8_t> data = bytes(64 + 3, 7);
    for (uint32_t seed : SEEDS) {
        EXPECT_EQ(XXHash::calculate(nullptr, 0, seed), XXH32(nullptr, 0, seed)) << "empty, seed " << seed;
        for (size_t len = 1; len <= 64; ++len) {
            // Offsets 0..3 start the input off a 4-byte boundary.
            for (size_t offset = 0; offset < 4; ++offset)
                ASSERT_EQ(XXHash::calculate(data.data() + offset, len, seed), XXH32(data.data() + offset, len, seed))
                    << "length " << len << ", offset " << offset << ", seed " << seed;
        }
    }
}

TEST(XXHash, MatchesTheReferenceOnLongInputs) {
    for (size_t len : {size_t{1024}, size_t{1024 + 13}, size_t{1} << 20}) {
        const std::vector<uint8_t> data = bytes(len, static_cast<uint32_t>(len));
        for (uint32_t seed : SEEDS)
            EXPECT_EQ(XXHash::calculate(data.data(), len, seed), XXH32(data.data(), len, seed))
                << "length " << len << ", seed " << seed;
    }
}

TEST(XXHash, CompileTimeFormMatchesTheReferenceAndTheNameHash) {
    const std::vector<std::string> names = {"",
                                            "a",
                                            "true",
                                            "LEVEL_LOAD_CHAIN_ID",
                                            "sync_world_with_user_prefs",
                                            "Zahnbürste",
                                            "Ёжик в тумане",
                                            "牙刷🦷",
                                            std::string(100, 'x') + "\xff\x80"};
    for (const std::string& name : names) {
        EXPECT_EQ(XXHash::of(name), XXH32(name.data(), name.size(), 0)) << name;
        EXPECT_EQ(CU::hash(name), XXHash::of(name)) << name;
        EXPECT_EQ(XXHash::of(name, 99), XXH32(name.data(), name.size(), 99)) << name;
    }
    static_assert(XXHash::of("true") == 1174989559u);
    static_assert(XXHash::of("") == 0x02CC5D05u);
}

TEST(XXHash, NameHashTakesTheTextAsItIs) {
    EXPECT_EQ(CU::hash("true"), 1174989559u);
    EXPECT_EQ(CU::hash("false"), 795395709u);
    EXPECT_NE(CU::hash("True"), CU::hash("true"));
    EXPECT_NE(CU::hash("true "), CU::hash("true"));
    // Multi-byte UTF-8, not 16-bit code units: "ü" is the two bytes C3 BC.
    const std::u16string wide = u"Zahnbürste";
    EXPECT_NE(CU::hash("Zahnbürste"), XXH32(wide.data(), wide.size() * sizeof(char16_t), 0));
    EXPECT_EQ(CU::hash("\xC3\xBC"), XXH32("\xC3\xBC", 2, 0));
    // No terminating zero byte.
    EXPECT_NE(CU::hash("true"), XXH32("true", 5, 0));
}

TEST(XXHash, LengthBeyondTheBufferIsAnArgumentError) {
    const std::vector<uint8_t> data = bytes(10, 1);
    EXPECT_EQ(XXHash::calculate(std::span<const uint8_t>(data), 10, 0), XXH32(data.data(), 10, 0));
    EXPECT_EQ(XXHash::calculate(std::span<const uint8_t>(data), 4, 0), XXH32(data.data(), 4, 0));
    EXPECT_THROW(XXHash::calculate(std::span<const uint8_t>(data), 11, 0), std::invalid_argument);
}

}  // namespace
