#pragma once
// The language the device asks for, as POSIX programs read it (LC_ALL, then LC_MESSAGES, then LANG) or as
// a browser lists it, matched against the languages a program has.
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A locale name ("pt_BR.UTF-8", "sv_SE@euro", "de-AT") as a language tag: the language in lower case, then
// "-" and the region in upper case when there is one ("pt-BR", "sv-SE", "de-AT"). Empty for names that
// name no language: "", "C", "POSIX", "C.UTF-8", or anything not of letters.
std::string language_tag(std::string_view locale_name);

// The languages the environment asks for, most wanted first: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty (as setlocale reads them), as a language tag; none when that one names no
// language. `lookup` reads one variable (nullptr when it is not set); std::getenv by default.
std::vector<std::string> environment_languages(const std::function<const char*(const char*)>& lookup =
                                                   [](const char* name) { return std::getenv(name); });

// The first of `wanted` (language tags, most wanted first) that `available` has: for each wanted tag in
// turn, an available code equal to it, else one of the same language ("pt-PT" takes "pt", "de" takes
// "de-CH"); `fallback` when none matches. Codes compare without regard to case.
std::string choose_language(std::span<const std::string> wanted, std::span<const std::string_view> available,
                            std::string_view fallback);

}  // namespace engine
