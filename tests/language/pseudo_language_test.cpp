// Every word a player reads comes from the catalog. Under a pseudo-language made from the
// template, whose every text is bracketed ("[Play]"), the walk over every screen, dialog, board and
// tutorial page, and the drawing of every picture, must show no letter outside a bracket: one
// that is outside is English the catalog does not hold (a text the sources never marked, or words
// glued on to a translated one). The template itself must be what the sources make now.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "assets/kit/art_text.h"
#include "assets/pictures/art_raster.h"
#include "language/current.h"
#include "layout/pictures.h"
#include "support/every_screen_walk.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run(const std::string& command) {
    return std::system(command.c_str());
}

// A scratch folder of this run's own.
fs::path scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("lane-language-" + name + "-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

// The pseudo-language: every line of every text bracketed by gettext's own tools, so that its
// placeholders stay as msgfmt --check wants them.
std::string pseudo_catalog() {
    const fs::path dir = scratch("pseudo");
    const std::string pot = LANE_SOURCE_DIR "/po/lane-defence.pot";
    const std::string po = (dir / "pseudo.po").string(), mo = (dir / "pseudo.mo").string();
    const int status =
        run("msgen '" + pot +
            "' | msgfilter --keep-header sed -e 's/^/[/' -e 's/$/]/' 2>/dev/null"
            " | sed 's/nplurals=INTEGER; plural=EXPRESSION;/nplurals=2; plural=(n != 1);/' >'" +
            po + "' && msgfmt --check -o '" + mo + "' '" + po + "' 2>/dev/null");
    std::string bytes = status == 0 ? read(mo) : std::string();
    fs::remove_all(dir);
    return bytes;
}

// The first letter of `text` outside a bracket, and the text about it; empty when there is none.
std::string english_in(const std::string& text) {
    int depth = 0;
    for (char c : text) {
        if (c == '[')
            ++depth;
        else if (c == ']' && depth > 0)
            --depth;
        else if (depth == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return text;
    }
    return {};
}

std::string path_of(const engine::item& it) {
    std::string p = it.name.empty() ? it.cls : it.name;
    for (const engine::item* up = it.parent(); up && up->parent(); up = up->parent())
        p = (up->name.empty() ? up->cls : up->name) + "/" + p;
    return p;
}

struct pseudo_language : ::testing::Test {
    void SetUp() override {
        const std::string bytes = pseudo_catalog();
        ASSERT_FALSE(bytes.empty())
            << "msgen, msgfilter and msgfmt (Debian's gettext) make the pseudo-language";
        std::string problem;
        ASSERT_TRUE(language::use_language("de", bytes, problem)) << problem;
    }
    void TearDown() override { language::use_english(); }
};

TEST_F(pseudo_language, every_text_on_every_screen_comes_from_the_catalog) {
    game_harness h;
    std::map<std::string, std::string> english;  // item and text -> the state that showed it
    std::function<void(const engine::item&, const std::string&)> walk = [&](const engine::item& it,
                                                                            const std::string& state) {
        if (!it.visible || it.opacity <= 0) return;
        // The language line shows each language in its own name, never translated.
        if (it.is_text && it.name != "lang_txt" && !english_in(it.text).empty())
            english.emplace(path_of(it) + " \"" + it.text + "\"", state);
        for (const auto& c : it.children()) walk(*c, state);
    };
    int looks = 0;
    every_screen_walk{h,
                      [&](const std::string& state) {
                          ++looks;
                          walk(*h.stage, state);
                      }}
        .run();
    EXPECT_GT(looks, 80);  // the walk went round the whole game
    std::string all;
    for (const auto& [what, state] : english) all += "\n  " + what + "\n    (" + state + ")";
    EXPECT_TRUE(english.empty()) << english.size() << " texts are not in the catalog:" << all;
}

TEST_F(pseudo_language, every_word_drawn_into_a_picture_comes_from_the_catalog) {
    std::map<std::string, std::string> english;  // text -> the picture that drew it
    std::string drawing;
    assets::listen_to_words([&](std::string_view words) {
        if (!english_in(std::string(words)).empty()) english.emplace(std::string(words), drawing);
    });
    int drawn = 0;
    for (const auto& p : layout::all_pictures())
        for (int v = p.first; v <= p.variants; ++v) {
            drawing = std::string(p.art) + " variant " + std::to_string(v);
            if (cairo_surface_t* s = assets::rasterise_picture(p, v, 0, 1)) {
                cairo_surface_destroy(s);
                ++drawn;
            }
        }
    assets::listen_to_words(nullptr);
    EXPECT_GT(drawn, 100);
    std::string all;
    for (const auto& [words, where] : english) all += "\n  \"" + words + "\" in " + where;
    EXPECT_TRUE(english.empty()) << english.size() << " words in pictures are not in the catalog:" << all;
}

TEST(catalog_template, po_template_makes_the_committed_template_from_the_sources_as_they_are) {
    const fs::path dir = scratch("template");
    const fs::path made = dir / "lane-defence.pot";
    ASSERT_EQ(run("'" LANE_SOURCE_DIR "/scripts/po-template' '" + made.string() + "'"), 0);
    const std::string committed = read(LANE_SOURCE_DIR "/po/lane-defence.pot");
    const std::string now = read(made);
    fs::remove_all(dir);
    EXPECT_FALSE(now.empty());
    EXPECT_EQ(committed, now) << "po/lane-defence.pot is out of date: run scripts/po-template";
    EXPECT_EQ(now.find("POT-Creation-Date"), std::string::npos);
}

}  // namespace
