#pragma once
// The one language the whole game speaks at a time, and the table of the languages it knows.
// English is the source and needs no catalog; another language is chosen with its catalog's bytes.
#include <string>
#include <string_view>
#include <vector>

#include "language/catalog.h"

namespace language {

// How a language writes numbers: "1.234,5" in German, "1 234,5" in French (a no-break space, which
// the fonts have), "1,234.5" in Japanese; English writes "1234.5", as the game always has.
struct number_style {
    std::string_view group_separator;  // between groups of three digits; empty for none
    char decimal_mark = '.';
    // Spanish and Polish leave a four-digit number whole ("9999", but "10.000"), as their style
    // guides and CLDR write them.
    bool groups_four_digits = true;
};

struct known_language {
    std::string_view code;      // gettext's: "de", "pt_BR", "zh_CN"
    std::string_view own_name;  // as its speakers write it, for the settings board
    number_style numbers;
    // For Chinese, Japanese and Korean: the face of the shared CJK collection the language reads
    // best in; -1 for the languages DejaVu covers.
    int cjk_face = -1;
};

// English first, then the eleven translated languages.
const std::vector<known_language>& known_languages();
const known_language* find_known(std::string_view code);

// A font file to try for a language, relative to the data folder, and the face within it.
struct font_file {
    std::string path;
    int face = 0;
};
// The files to try in order for `code` (an unknown code gets English's); the first that exists is
// the one to use.
std::vector<font_file> font_files(std::string_view code);

// Speaks English: every text its source.
void use_english();
// Speaks `code` from its catalog's bytes. A code the game does not know or a catalog that does not
// read leaves the game in English and says why in `problem`.
bool use_language(std::string_view code, std::string_view catalog_bytes, std::string& problem);

std::string_view current_code();
const catalog* current_catalog();
const number_style& number_rules();
// Counts every change of language, so that a cache of words can tell its entries are stale.
unsigned generation();

}  // namespace language
