/*
 * Holds the single current language and switches it. use_language reads the new catalog completely
 * before touching the state, and its failures end in use_english. English is the state with
 * neither a language nor a catalog set, and the getters fall back to its values. A switch destroys
 * the old catalog, so views taken from it must be dropped when generation changes.
 */
#include "language/current.h"

#include <memory>

namespace language {

namespace {

constexpr std::string_view no_break_space = "\u00a0";

struct state {
    const known_language* speaks = nullptr;
    std::unique_ptr<catalog> texts;
    unsigned changes = 0;
};

state& now() {
    static state s;
    return s;
}

}  // namespace

// The table is built once and never changes, so pointers to its entries stay valid. English must
// stay first, as font_files and number_rules fall back to the front entry.
const std::vector<known_language>& known_languages() {
    static const std::vector<known_language> table = {
        {"en", "English", {"", '.'}},
        {"de", "Deutsch", {".", ','}},
        {"fr", "Français", {no_break_space, ','}},
        {"es", "Español", {".", ',', false}},
        {"pt_BR", "Português (Brasil)", {".", ','}},
        {"it", "Italiano", {".", ','}},
        {"pl", "Polski", {no_break_space, ',', false}},
        {"ru", "Русский", {no_break_space, ','}},
        {"tr", "Türkçe", {".", ','}},
        {"ja", "日本語", {",", '.'}, 0},
        {"ko", "한국어", {",", '.'}, 1},
        {"zh_CN", "简体中文", {",", '.'}, 2},
    };
    return table;
}

const known_language* find_known(std::string_view code) {
    for (const auto& l : known_languages())
        if (l.code == code) return &l;
    return nullptr;
}

std::vector<font_file> font_files(std::string_view code) {
    const known_language* l = find_known(code);
    if (!l) l = &known_languages().front();
    const std::string c(l->code);
    // The language's own file comes first, always with face 0; the shared collection follows. For
    // "ko" that is the -ko.otf file, then face 1 of the .ttc.
    if (l->cjk_face >= 0)
        return {{"fonts/NotoSansCJK-Bold-" + c + ".otf", 0}, {"fonts/NotoSansCJK-Bold.ttc", l->cjk_face}};
    return {{"fonts/DejaVuSans-Bold-" + c + ".ttf", 0}, {"fonts/DejaVuSans-Bold.ttf", 0}};
}

void use_english() {
    state& s = now();
    // Already English: the count stays, so caches are not thrown away for nothing.
    if (!s.speaks && !s.texts) return;
    s.speaks = nullptr;
    s.texts.reset();
    ++s.changes;
}

bool use_language(std::string_view code, std::string_view catalog_bytes, std::string& problem) {
    const known_language* l = find_known(code);
    if (!l) {
        problem = "the game has no language \"" + std::string(code) + "\"";
        use_english();
        return false;
    }
    if (l->code == "en") {
        use_english();
        return true;
    }
    auto c = catalog::read(catalog_bytes, problem);
    if (!c) {
        use_english();
        return false;
    }
    state& s = now();
    s.speaks = l;
    s.texts = std::make_unique<catalog>(std::move(*c));
    // Choosing the same language again counts too, because its catalog has been replaced.
    ++s.changes;
    return true;
}

std::string_view current_code() {
    return now().speaks ? now().speaks->code : "en";
}

const catalog* current_catalog() {
    return now().texts.get();
}

const number_style& number_rules() {
    return now().speaks ? now().speaks->numbers : known_languages().front().numbers;
}

unsigned generation() {
    return now().changes;
}

}  // namespace language
