#pragma once
// The three pooled effects of the game, registered as templates: small confetti at a finished tooth or
// tool, big confetti at a finished patient, and tartar and drilling splinters. Each is an SEffect (its
// pool key is the name hash of its path) over particle systems that play once when the copy is taken
// from its pool; the copy goes back to its pool after its lifetime.
#include <string_view>

namespace content {

inline constexpr std::string_view SMALL_CONFETTI_PATH = "Prefabs/Effects/VictoryConfetti";
inline constexpr std::string_view BIG_CONFETTI_PATH = "Prefabs/Effects/VictoryConfettiBig";
inline constexpr std::string_view STONE_SPLINTERS_PATH = "Prefabs/Effects/StoneSplinters";

void register_effect_templates();

}  // namespace content
