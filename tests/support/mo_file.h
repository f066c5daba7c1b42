#pragma once
// A compiled gettext catalog (MO file) made in memory, for the tests of reading one: the texts as
// msgfmt would write them, so that a test can also cut or spoil the bytes where it means to.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace mo_file {

struct entry {
    std::string context;  // empty for none
    std::string msgid;
    std::string plural;               // the English plural of a counted text, or empty
    std::vector<std::string> msgstr;  // one form, or one per plural form
};

inline void put_word(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}

// The header entry's text, with the plural rule given.
inline std::string header(const std::string& plural_forms = "nplurals=2; plural=(n != 1);") {
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: " + plural_forms + "\n";
}

inline std::string make(const std::vector<entry>& entries, const std::string& head = header()) {
    std::map<std::string, std::string> strings;  // original -> translation, sorted as msgfmt does
    strings[""] = head;
    for (const auto& e : entries) {
        std::string original = e.context.empty() ? e.msgid : e.context + '\x04' + e.msgid;
        if (!e.plural.empty()) original += std::string(1, '\0') + e.plural;
        std::string translation;
        for (std::size_t i = 0; i < e.msgstr.size(); ++i)
            translation += (i ? std::string(1, '\0') : "") + e.msgstr[i];
        strings[original] = translation;
    }
    const auto n = static_cast<std::uint32_t>(strings.size());
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    std::string table_o, table_t, texts;
    for (const auto& [o, t] : strings) {
        put_word(table_o, static_cast<std::uint32_t>(o.size()));
        put_word(table_o, at + static_cast<std::uint32_t>(texts.size()));
        texts += o + '\0';
    }
    for (const auto& [o, t] : strings) {
        put_word(table_t, static_cast<std::uint32_t>(t.size()));
        put_word(table_t, at + static_cast<std::uint32_t>(texts.size()));
        texts += t + '\0';
    }
    std::string out;
    for (std::uint32_t w : {0x950412deu, 0u, n, originals, translations, 0u, 0u}) put_word(out, w);
    return out + table_o + table_t + texts;
}

}  // namespace mo_file
