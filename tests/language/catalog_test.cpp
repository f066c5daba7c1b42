// The catalog read from an MO file's bytes, its plural rules, the formatter and the numbers of
// each language; a damaged catalog or an unknown code leaves the game in English.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "language/current.h"
#include "language/line_breaks.h"
#include "language/texts.h"
#include "support/mo_file.h"

namespace {

using language::tr;
using language::trc;
using language::trf;
using language::trn;

// The chosen language is state shared by the whole process, so the destructor puts English back,
// also when a test stopped at a failed assertion. Without it the next test would start in the
// language loaded last.
struct speaking : ::testing::Test {
    ~speaking() override { language::use_english(); }
    // ASSERT_TRUE returns from this helper alone: when a catalog is refused, the failure is
    // recorded with its reason and the calling test runs on.
    void speak(const std::string& code, const std::string& bytes) {
        std::string problem;
        ASSERT_TRUE(language::use_language(code, bytes, problem)) << problem;
    }
};

// Fields in order: context, English text, English plural, translations. Next stands twice under
// different contexts, so context and text together make the key; the gem entry holds one
// translation for each plural form.
const std::vector<mo_file::entry> german = {
    {"", "Play", "", {"Spielen"}},
    {"button", "Next", "", {"Weiter"}},
    {"next level", "Next", "", {"Nächstes Level"}},
    {"", "%1$s joins your army!\n%2$s", "", {"%2$s\nWillkommen, %1$s!"}},
    {"", "%1$d gem", "%1$d gems", {"%1$d Edelstein", "%1$d Edelsteine"}},
    {"", "Left out", "", {""}},
};

TEST_F(speaking, a_catalog_gives_its_translations_by_context_and_english_stands_where_it_has_none) {
    speak("de", mo_file::make(german));
    EXPECT_EQ(language::current_code(), "de");
    EXPECT_EQ(tr("Play"), "Spielen");
    EXPECT_EQ(trc("button", "Next"), "Weiter");
    EXPECT_EQ(trc("next level", "Next"), "Nächstes Level");
    EXPECT_EQ(tr("Next"), "Next");  // no entry without a context
    EXPECT_EQ(tr("Never translated"), "Never translated");
    EXPECT_EQ(tr("Left out"), "Left out");  // an empty translation is no translation
    // The translation puts the placeholders in its own order.
    EXPECT_EQ(trf("%1$s joins your army!\n%2$s", "Sniper", "It hits hard."),
              "It hits hard.\nWillkommen, Sniper!");
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", 1, 1), "1 Edelstein");
    // The count is passed twice: the first picks the form, the second fills %1$d. A number put
    // into a text is grouped in the language's style, so 1500 reads 1.500.
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", 1500, 1500), "1.500 Edelsteine");
    language::use_english();
    EXPECT_EQ(tr("Play"), "Play");
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", 1, 1), "1 gem");
    // In English 0 takes the plural, and without a catalog the two strings in the call serve as
    // the forms.
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", 0, 0), "0 gems");
}

TEST_F(speaking, each_languages_plural_rule_picks_the_form_its_grammar_wants) {
    // The Plural-Forms lines of the eleven languages' catalogs, and counts with the form each takes.
    const struct {
        const char* code;
        const char* forms;
        // Pairs of a count and the index of its form. In Polish 22 gives 22%10 = 2 and 22%100 =
        // 22, which is at least 20, so form 1; 12 also ends in 2, but 12%100 = 12 is neither below
        // 10 nor at least 20, so form 2. In Russian 111 ends in 1, but 111%100 = 11 rules out form
        // 0, and it lands in form 2.
        std::vector<std::pair<long, int>> counts;
    } rules[] = {
        {"de", "nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"fr", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}, {100, 1}}},
        {"pt_BR", "nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
        {"pl",
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {22, 1}, {25, 2}, {112, 2}}},
        {"ru",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);",
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {24, 1}, {5, 2}, {111, 2}}},
        {"tr", "nplurals=2; plural=(n != 1);", {{1, 0}, {2, 1}}},
        {"ja", "nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
        {"ko", "nplurals=1; plural=0;", {{1, 0}, {2, 0}}},
        {"zh_CN", "nplurals=1; plural=0;", {{1, 0}, {2, 0}}},
    };
    for (const auto& r : rules) {
        auto rule = language::plural_rule::parse(r.forms);
        ASSERT_TRUE(rule) << r.code;
        for (auto [n, form] : r.counts) EXPECT_EQ(rule->form_for(n), form) << r.code << " n=" << n;
        std::vector<std::string> forms;
        // A form carries its own index in its text, so the string that comes back tells which one
        // was picked.
        for (int i = 0; i < rule->forms(); ++i) forms.push_back("form " + std::to_string(i) + " %1$d");
        speak(r.code, mo_file::make({{"", "%1$d zombie", "%1$d zombies", forms}}, mo_file::header(r.forms)));
        // The same counts again, this time through a catalog whose header carries the rule. Six
        // characters are enough to compare, "form " and one digit, as no rule here has more than
        // three forms.
        for (auto [n, form] : r.counts)
            EXPECT_EQ(trn("%1$d zombie", "%1$d zombies", n, n).substr(0, 6), "form " + std::to_string(form))
                << r.code;
    }
    // A rule that is no expression, or whose form lies past its count of forms.
    for (const char* bad : {"nplurals=2; plural=n !=;", "nplurals=2;", "plural=n>1;", "nplurals=0; plural=0;",
                            "nplurals=2; plural=((((n));"})
        EXPECT_FALSE(language::plural_rule::parse(bad)) << bad;
    // For 1 the rule gives 6, past the last form, and form 0 is used instead, so a lookup stays
    // inside the list of forms.
    EXPECT_EQ(language::plural_rule::parse("nplurals=2; plural=n+5;")->form_for(1), 0);
    // Dividing by zero yields form 0 instead of stopping the program.
    EXPECT_EQ(language::plural_rule::parse("nplurals=2; plural=n/0;")->form_for(3), 0);
}

TEST_F(speaking, numbers_are_written_as_each_language_writes_them_and_english_as_the_game_always_did) {
    const struct {
        const char* code;
        const char* thousands;
        const char* negative;
        const char* fraction;
    } table[] = {
        {"en", "1234567", "-1234", "0.5"},
        {"de", "1.234.567", "-1.234", "0,5"},
        {"it", "1.234.567", "-1.234", "0,5"},
        {"es", "1.234.567", "-1.234", "0,5"},
        {"pt_BR", "1.234.567", "-1.234", "0,5"},
        {"tr", "1.234.567", "-1.234", "0,5"},
        {"fr", "1\u00a0234\u00a0567", "-1\u00a0234", "0,5"},
        {"pl", "1\u00a0234\u00a0567", "-1\u00a0234", "0,5"},
        {"ru", "1\u00a0234\u00a0567", "-1\u00a0234", "0,5"},
        {"ja", "1,234,567", "-1,234", "0.5"},
        {"ko", "1,234,567", "-1,234", "0.5"},
        {"zh_CN", "1,234,567", "-1,234", "0.5"},
    };
    for (const auto& t : table) {
        // A catalog without entries will do: the separators follow the language code, not the
        // translations.
        speak(t.code, mo_file::make({}));
        EXPECT_EQ(language::number(1234567), t.thousands) << t.code;
        EXPECT_EQ(language::number(-1234), t.negative) << t.code;
        EXPECT_EQ(language::number(0.5), t.fraction) << t.code;
        EXPECT_EQ(language::number(999), "999") << t.code;
    }
    language::use_english();
    // What the profile's numbers have always shown in English, edge cases and all.
    EXPECT_EQ(language::number(0.0), "0");
    // Negative zero loses its sign.
    EXPECT_EQ(language::number(-0.0), "0");
    EXPECT_EQ(language::number(1e20), "100000000000000000000");
    // The sum is not exactly 0.3, and the digits written are the fewest that read back as the same
    // double.
    EXPECT_EQ(language::number(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(language::number(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(language::number(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST_F(speaking, the_formatter_fills_numbered_and_plain_placeholders_and_leaves_a_faulty_one_as_written) {
    using language::format;
    EXPECT_EQ(format("%2$s, %1$s", {"a", "b"}), "b, a");
    // Plain placeholders take the arguments in the order given: x for %s, then 7 for %d.
    EXPECT_EQ(format("%s and %d", {"x", 7}), "x and 7");
    EXPECT_EQ(format("100%% of %1$d", {5}), "100% of 5");
    // A translation that names an argument the code does not give, or a stray %, shows as written.
    EXPECT_EQ(format("%3$s|%1$s", {"a"}), "%3$s|a");
    // In printf "% o" would be a conversion, a space flag and an octal number. Here the sign stays
    // text, as does the one at the very end.
    EXPECT_EQ(format("50% off %", {}), "50% off %");
    EXPECT_EQ(format("%1$x", {1}), "%1$x");
    // Counts from a damaged save: no number at all counts as 0, a fraction as its whole part.
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", std::numeric_limits<double>::quiet_NaN(), 1), "1 gems");
    EXPECT_EQ(trn("%1$d gem", "%1$d gems", 1.5, 1.5), "1.5 gems");
}

TEST_F(speaking, a_damaged_catalog_or_an_unknown_code_leaves_the_game_in_english_and_says_why) {
    const std::string good = mo_file::make(german);
    std::string wrong_magic = good;
    // The first four bytes identify an MO file and its byte order.
    wrong_magic[0] = 'X';
    std::string tables_past_end = good;
    // Bytes 16 to 19 of the header hold the offset of the translations' table, lowest byte first,
    // so changing byte 19 makes the offset huge.
    tables_past_end[19] = '\x7f';  // the translations' table far past the end
    std::string text_past_end = good;
    // The header is 28 bytes long and the table of originals follows it. An entry there is a
    // length of four bytes and then an offset, so 28 + 4 + 3 is the offset's highest byte.
    text_past_end[28 + 4 + 3] = '\x7f';  // the first original's text far past the end
    // The file's structure is whole here, so the refusal can come from the plural rule alone.
    std::string cut_header = mo_file::make(german, mo_file::header("nplurals=2; plural=n ? ;"));
    // Texts end in a zero byte, and this cut takes just the last terminator: checking that the
    // text itself fits in the file is not enough.
    std::string unterminated = good.substr(0, good.size() - 1);
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"empty", ""},
        {"cut inside the header", good.substr(0, 12)},
        {"cut inside the tables", good.substr(0, 40)},
        {"cut inside the texts", good.substr(0, good.size() - 20)},
        {"without its last zero", unterminated},
        {"wrong magic", wrong_magic},
        {"tables past the end", tables_past_end},
        {"a text past the end", text_past_end},
        {"a plural rule that does not parse", cut_header},
    };
    for (const auto& [what, bytes] : damaged) {
        // French is loaded first, so that a refusal has something to undo: the result must be
        // English, with neither Jouer left over nor Spielen half loaded.
        speak("fr", mo_file::make({{"", "Play", "", {"Jouer"}}}));
        std::string problem;
        EXPECT_FALSE(language::use_language("de", bytes, problem)) << what;
        EXPECT_FALSE(problem.empty()) << what;
        EXPECT_EQ(language::current_code(), "en") << what;
        EXPECT_EQ(tr("Play"), "Play") << what;
    }
    std::string problem;
    // Compared across one refused and one accepted call; the test asks that the number grew, not
    // by how much.
    const unsigned before = language::generation();
    // The bytes are good, so the refusal can come from the code alone, and the message has to name
    // it.
    EXPECT_FALSE(language::use_language("xx", good, problem));
    EXPECT_NE(problem.find("xx"), std::string::npos);
    EXPECT_EQ(language::current_code(), "en");
    EXPECT_TRUE(language::use_language("de", good, problem));
    EXPECT_GT(language::generation(), before);
}

TEST(languages, the_table_lists_english_and_the_eleven_with_their_own_names_and_fonts) {
    std::vector<std::string> codes;
    for (const auto& l : language::known_languages()) codes.emplace_back(l.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "de", "fr", "es", "pt_BR", "it", "pl", "ru", "tr", "ja",
                                               "ko", "zh_CN"}));
    EXPECT_EQ(language::find_known("pt_BR")->own_name, "Português (Brasil)");
    EXPECT_EQ(language::find_known("zh_CN")->own_name, "简体中文");
    const auto de = language::font_files("de");
    // The language's own file comes first and the shared one second.
    ASSERT_EQ(de.size(), 2u);
    EXPECT_EQ(de[0].path, "fonts/DejaVuSans-Bold-de.ttf");
    EXPECT_EQ(de[1].path, "fonts/DejaVuSans-Bold.ttf");
    // The shared .ttc file is a collection of faces, so the language also picks an index in it: 0,
    // 1 or 2. In the language's own .otf the face is 0.
    for (auto [code, face] : {std::pair{"ja", 0}, {"ko", 1}, {"zh_CN", 2}}) {
        const auto f = language::font_files(code);
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0].path, "fonts/NotoSansCJK-Bold-" + std::string(code) + ".otf");
        EXPECT_EQ(f[0].face, 0);
        EXPECT_EQ(f[1].path, "fonts/NotoSansCJK-Bold.ttc");
        EXPECT_EQ(f[1].face, face);
    }
    // An unknown code still yields a list, with the same second file as German.
    EXPECT_EQ(language::font_files("xx")[1].path, "fonts/DejaVuSans-Bold.ttf");
}

}  // namespace

namespace {

TEST(line_breaks, chinese_and_japanese_break_between_their_characters_but_not_before_a_closing_mark) {
    using language::word_pieces;
    EXPECT_EQ(word_pieces("Verbesserungen"), std::vector<std::string>{"Verbesserungen"});
    EXPECT_EQ(word_pieces("9.999/9.999"), std::vector<std::string>{"9.999/9.999"});
    // The full stop may not start a line, so it stays with the character before it: three pieces
    // from four characters.
    EXPECT_EQ(word_pieces("ゾンビ。"), (std::vector<std::string>{"ゾ", "ン", "ビ。"}));
    // The digits stay together as one piece, while a break is allowed between them and the
    // character before.
    EXPECT_EQ(word_pieces("升级50"), (std::vector<std::string>{"升", "级", "50"}));
    // The long vowel mark also stays with the character it lengthens.
    EXPECT_EQ(word_pieces("コーヒー"), (std::vector<std::string>{"コー", "ヒー"}));
    // An empty text gives no pieces, not one empty piece.
    EXPECT_TRUE(word_pieces("").empty());
    EXPECT_TRUE(language::has_breakable_letters("设置"));
    EXPECT_FALSE(language::has_breakable_letters("Настройки"));
    EXPECT_FALSE(language::has_breakable_letters("설정"));  // Korean breaks at its spaces
}

}  // namespace
