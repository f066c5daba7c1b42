// The device's side of the languages: which catalogs the data folder has, reading one from its
// file, the font each language is drawn in, and the game as a player starts it in one; a missing or
// damaged file leaves English or DejaVu with one line said. And the translators' files: every
// language of po/LINGUAS is one of the game's, checked by msgfmt and complete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "language/current.h"
#include "language/texts.h"
#include "sdl/game_language.h"
#include "support/mo_file.h"
#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

const std::string dejavu = LANE_SOURCE_DIR "/data/fonts/DejaVuSans-Bold.ttf";
const std::string cjk = LANE_BUILD_DIR "/data/fonts/NotoSansCJK-Bold.ttc";

// A data folder of a test's own: the English font, and whatever the test puts beside it.
struct data_folder : ::testing::Test {
    temp_dir dir;
    std::vector<std::string> said;
    std::function<void(const std::string&)> log = [this](const std::string& line) { said.push_back(line); };
    data_folder() {
        fs::create_directories(dir.path / "fonts");
        fs::create_directories(dir.path / "locale");
        fs::create_symlink(dejavu, dir.path / "fonts" / "DejaVuSans-Bold.ttf");
    }
    ~data_folder() override { language::use_english(); }
    std::string data() const { return dir.path.string(); }
    void put(const fs::path& file, const std::string& bytes) {
        std::ofstream(dir.path / file, std::ios::binary) << bytes;
    }
};

const std::string german_catalog = mo_file::make({{"button", "Play", "", {"Spielen"}}});

TEST_F(data_folder, the_languages_here_are_english_and_those_whose_catalog_lies_in_locale) {
    EXPECT_EQ(sdl::languages_at(data()), std::vector<std::string>{"en"});
    put("locale/ru.mo", german_catalog);
    put("locale/de.mo", german_catalog);
    put("locale/xx.mo", german_catalog);  // no language of the game's
    EXPECT_EQ(sdl::languages_at(data()), (std::vector<std::string>{"en", "de", "ru"}));
    EXPECT_TRUE(sdl::speak(data(), "de", log));
    EXPECT_EQ(language::trc("button", "Play"), "Spielen");
    EXPECT_TRUE(said.empty());
}

TEST_F(data_folder, a_missing_or_damaged_catalog_or_an_unknown_code_speaks_english_and_says_so_once) {
    put("locale/fr.mo", "not a catalog at all");
    put("locale/ru.mo", german_catalog.substr(0, german_catalog.size() / 2));
    // Each from German: the game was speaking another language when it asked.
    for (const char* code : {"de", "fr", "ru", "xx", "../../de"}) {
        put("locale/de.mo", german_catalog);
        ASSERT_TRUE(sdl::speak(data(), "de", log));
        fs::remove(dir.path / "locale" / "de.mo");
        said.clear();
        EXPECT_FALSE(sdl::speak(data(), code, log)) << code;
        EXPECT_EQ(language::current_code(), "en") << code;
        EXPECT_EQ(language::trc("button", "Play"), "Play") << code;
        EXPECT_EQ(said.size(), 1u) << code;
    }
}

TEST_F(data_folder, each_language_is_drawn_in_the_first_of_its_fonts_that_serves_else_in_dejavu) {
    EXPECT_EQ(sdl::font_for(data(), "de", log).path, (dir.path / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_TRUE(said.empty());
    // No CJK font here: Japanese is drawn in DejaVu, said once.
    auto ja = sdl::font_for(data(), "ja", log);
    EXPECT_EQ(ja.path, (dir.path / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(said.size(), 1u);
    // A language's own cut of the font comes first; one that is no font is passed over.
    fs::create_symlink(dejavu, dir.path / "fonts" / "DejaVuSans-Bold-ru.ttf");
    EXPECT_EQ(sdl::font_for(data(), "ru", log).path,
              (dir.path / "fonts" / "DejaVuSans-Bold-ru.ttf").string());
    put("fonts/DejaVuSans-Bold-pl.ttf", "broken");
    said.clear();
    EXPECT_EQ(sdl::font_for(data(), "pl", log).path, (dir.path / "fonts" / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(said.size(), 1u);
    if (!fs::exists(cjk)) GTEST_SKIP() << "no Noto Sans CJK (fonts-noto-cjk) on this machine";
    fs::create_symlink(cjk, dir.path / "fonts" / "NotoSansCJK-Bold.ttc");
    for (auto [code, face] : {std::pair{"ja", 0}, {"ko", 1}, {"zh_CN", 2}}) {
        said.clear();
        auto f = sdl::font_for(data(), code, log);
        EXPECT_EQ(f.path, (dir.path / "fonts" / "NotoSansCJK-Bold.ttc").string()) << code;
        EXPECT_EQ(f.face, face) << code;
        EXPECT_TRUE(said.empty()) << code;
    }
}

TEST_F(data_folder, the_game_starts_in_the_language_asked_for_and_a_script_in_english) {
    put("locale/de.mo", mo_file::make({{"", "Settings", "", {"Einstellungen"}}}));
    const std::string open_settings =
        "tap 400 240\ntap 400 240\ntap 400 240\nwait 400\ntap settings_btn\nwait 800\n";
    auto english = run_script(dir.path, open_settings + "dump " + (dir.path / "en.json").string() + "\n",
                              "--data-dir '" + data() + "'");
    EXPECT_EQ(english.status, 0) << english.log;
    EXPECT_NE(read_text(dir.path / "en.json").find("\"Settings\""), std::string::npos);
    auto german = run_script(dir.path, open_settings + "dump " + (dir.path / "de.json").string() + "\n",
                             "--data-dir '" + data() + "' --lang de");
    EXPECT_EQ(german.status, 0) << german.log;
    EXPECT_NE(read_text(dir.path / "de.json").find("\"Einstellungen\""), std::string::npos);
    // The lang verb switches on the shown screen; a damaged catalog leaves English, said once.
    auto switched =
        run_script(dir.path, open_settings + "lang de\ndump " + (dir.path / "verb.json").string() + "\n",
                   "--data-dir '" + data() + "'");
    EXPECT_EQ(switched.status, 0) << switched.log;
    EXPECT_NE(read_text(dir.path / "verb.json").find("\"Einstellungen\""), std::string::npos);
    put("locale/de.mo", "damaged");
    auto damaged = run_script(dir.path, open_settings + "dump " + (dir.path / "damaged.json").string() + "\n",
                              "--data-dir '" + data() + "' --lang de");
    EXPECT_EQ(damaged.status, 0) << damaged.log;
    EXPECT_NE(read_text(dir.path / "damaged.json").find("\"Settings\""), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = damaged.log.find("speaking English", at)) != std::string::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 1u) << damaged.log;
    auto unknown = run_script(dir.path, "quit\n", "--lang xx");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.log.find("--lang"), std::string::npos) << unknown.log;
}

std::vector<std::string> linguas() {
    std::vector<std::string> codes;
    std::ifstream in(LANE_SOURCE_DIR "/po/LINGUAS");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') codes.push_back(line);
    return codes;
}

std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(translations, every_po_of_linguas_is_a_language_of_the_games_checked_by_msgfmt_and_complete) {
    for (const auto& code : linguas()) {
        const std::string po = LANE_SOURCE_DIR "/po/" + code + ".po";
        EXPECT_TRUE(language::find_known(code) && code != "en")
            << code << " in po/LINGUAS is no language of the game's";
        ASSERT_TRUE(fs::exists(po)) << po;
        EXPECT_EQ(std::system(("msgfmt --check -o /dev/null '" + po + "' 2>/dev/null").c_str()), 0)
            << "msgfmt --check " << po;
        EXPECT_EQ(output_of("msgattrib --untranslated --no-obsolete '" + po + "'"), "")
            << po << " leaves texts untranslated";
        EXPECT_EQ(output_of("msgattrib --only-fuzzy --no-obsolete '" + po + "'"), "")
            << po << " has fuzzy texts";
        EXPECT_EQ(std::system(
                      ("msgcmp '" + po + "' '" LANE_SOURCE_DIR "/po/lane-defence.pot' 2>/dev/null").c_str()),
                  0)
            << po << " lacks texts of the template";
    }
}

}  // namespace
