#pragma once
// Which language the player reads, as the system says it: a list of language tags, the most
// preferred first, and the choice among the game's languages they lead to.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The player's language tags as the desktop's environment gives them, most preferred first:
// LANGUAGE's list (which gettext heeds only under a real locale), then the locale that names the
// messages, the first set of LC_ALL, LC_MESSAGES and LANG. A browser gives navigator.languages
// instead (sdl/web.cpp); Windows its own list.
std::vector<std::string> preferred_language_tags();

// The best of `offered` (gettext codes: "de", "pt_BR", "zh_CN") for the tags, in their order, or
// "en". A tag is read as gettext's ("de_AT.UTF-8@euro") or the web's ("pt-BR", "zh-Hans-CN"):
// its language decides, and for Chinese its script or region (only Simplified is offered, so a
// Traditional tag leads on to the next); "C" and "POSIX" are English.
std::string best_language(const std::vector<std::string>& tags, const std::vector<std::string>& offered);
// The same over every language the game has.
std::string best_language(const std::vector<std::string>& tags);

}  // namespace platform
