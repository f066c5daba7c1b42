#include "platform/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "language/current.h"

namespace platform {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::vector<std::string> split(std::string_view s, char by) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= s.size();) {
        std::size_t end = s.find(by, at);
        if (end == std::string_view::npos) end = s.size();
        if (end > at) parts.emplace_back(s.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

bool is_c_locale(std::string_view tag) {
    return tag == "C" || tag == "POSIX" || tag.starts_with("C.") || tag.starts_with("C@");
}

// The game's code a tag asks for, "en" for English, or empty when the game has no such language.
std::string code_of(std::string_view tag) {
    if (is_c_locale(tag)) return "en";
    // "de_AT.UTF-8@euro": the encoding and the modifier say nothing of the language.
    tag = tag.substr(0, std::min(tag.find('.'), tag.find('@')));
    std::string t = lower(tag);
    std::replace(t.begin(), t.end(), '-', '_');
    const std::vector<std::string> parts = split(t, '_');
    if (parts.empty()) return {};
    const std::string& lang = parts[0];
    if (lang == "zh") {
        // The script decides where the tag names one; else Taiwan, Hong Kong and Macau write
        // Traditional Chinese, and everywhere else Simplified.
        auto has = [&](std::string_view p) {
            return std::find(parts.begin() + 1, parts.end(), p) != parts.end();
        };
        if (has("hans")) return "zh_CN";
        if (has("hant") || has("tw") || has("hk") || has("mo")) return {};
        return "zh_CN";
    }
    if (lang == "pt") return "pt_BR";  // the game's one Portuguese
    for (const auto& l : language::known_languages())
        if (l.code == lang) return lang;
    return {};
}

}  // namespace

std::vector<std::string> preferred_language_tags() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            locale = v;
            break;
        }
    }
    std::vector<std::string> tags;
    if (const char* list = std::getenv("LANGUAGE"); list && *list && !locale.empty() && !is_c_locale(locale))
        tags = split(list, ':');
    if (!locale.empty()) tags.push_back(locale);
    return tags;
}

std::string best_language(const std::vector<std::string>& tags, const std::vector<std::string>& offered) {
    for (const auto& tag : tags) {
        const std::string code = code_of(tag);
        if (code == "en") return "en";
        if (!code.empty() && std::find(offered.begin(), offered.end(), code) != offered.end()) return code;
    }
    return "en";
}

std::string best_language(const std::vector<std::string>& tags) {
    std::vector<std::string> all;
    for (const auto& l : language::known_languages()) all.emplace_back(l.code);
    return best_language(tags, all);
}

}  // namespace platform
