/*
 * Cuts words into pieces between which a line may break, for scripts written without spaces.
 * letter_at decodes one UTF-8 letter and reports its length, by which both loops step through the
 * text.
 */
#include "language/line_breaks.h"

namespace language {

namespace {

bool breaks_around(char32_t c) {
    return (c >= 0x3000 && c <= 0x30ff)      // CJK marks, hiragana, katakana
           || (c >= 0x3400 && c <= 0x9fff)   // the ideographs
           || (c >= 0xf900 && c <= 0xfaff)   // compatibility ideographs
           || (c >= 0xff00 && c <= 0xff60);  // full-width forms
}

// Marks that close what comes before them: a line never starts with one.
bool closes(char32_t c) {
    static constexpr char32_t marks[] = {0x3001, 0x3002, 0xff0c, 0xff0e, 0xff01, 0xff1f, 0xff09, 0x300d,
                                         0x300f, 0x3011, 0x3015, 0xff1a, 0xff1b, 0x30fc, 0x3063, 0x30c3};
    for (char32_t m : marks)
        if (c == m) return true;
    return false;
}

}  // namespace

// Needs at < s.size(). A stray or cut-off lead byte is returned as it is with length 1, so a loop
// over bad text still advances.
char32_t letter_at(std::string_view s, std::size_t at, std::size_t& length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    if (at + length > s.size()) length = 1;
    if (length == 1) return c;
    // The mask keeps the lead byte's payload: for three bytes 0x0f, so e3 81 82 becomes 0x3042.
    char32_t code = c & (0x7f >> length);
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (byte(at + k) & 0x3f);
    return code;
}

bool has_breakable_letters(std::string_view text) {
    for (std::size_t at = 0, n = 0; at < text.size(); at += n)
        if (breaks_around(letter_at(text, at, n))) return true;
    return false;
}

std::vector<std::string> word_pieces(std::string_view word) {
    std::vector<std::string> pieces;
    bool after_breakable = false;
    for (std::size_t at = 0, n = 0; at < word.size(); at += n) {
        const char32_t c = letter_at(word, at, n);
        const bool breakable = breaks_around(c);
        // "日本、abc" gives "日", "本、" and "abc". A closing mark joins the piece before it, unless it
        // starts the word.
        if (pieces.empty() || ((breakable || after_breakable) && !closes(c)))
            pieces.emplace_back(word.substr(at, n));
        else
            pieces.back().append(word.substr(at, n));
        after_breakable = breakable;
    }
    return pieces;
}

}  // namespace language
