// Every text the game shows, measured with the font it ships and draws with, at the sizes the
// renderer asks for, against the box the layout gives it: a text that spills out of its box (less a
// margin) or whose wrapping leaves one short word alone on a line fails, naming the screen, the
// item and the words. The walk goes over every screen, dialog and tutorial page with the values
// that make their texts longest.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "language/current.h"
#include "language/line_breaks.h"
#include "language/line_breaks.h"
#include "sdl/game_language.h"
#include "sdl/renderer.h"
#include "support/every_screen_walk.h"

namespace {

using engine::item;

// Stage units kept clear inside the left and right of a box. Upright, a line's height already holds
// room above and below its letters: it has only to stay inside the box.
constexpr double margin_x = sdl::text_margin_x;
constexpr int shortest_lone_word = 6;  // letters a word needs to stand alone on a wrapped line

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) out.push_back(part);
    if (!s.empty() && s.back() == by) out.emplace_back();
    return out;
}

// Letters of any script: an ASCII letter, or the first byte of any other UTF-8 character bar the
// punctuation the translations use around words (a no-break space, quotes, dashes, CJK stops).
int letters(const std::string& word) {
    int n = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        if (c < 0x80) {
            n += std::isalpha(c) ? 1 : 0;
        } else if (c >= 0xc0) {
            const bool punctuation = (c == 0xc2 && i + 1 < word.size()) || c == 0xe2 ||
                                     (c == 0xe3 && i + 1 < word.size() && static_cast<unsigned char>(word[i + 1]) == 0x80);
            n += punctuation ? 0 : 1;
        }
    }
    return n;
}

class text_measure {
public:
    text_measure(std::string font_path, int face) : path_(std::move(font_path)), face_(face) { TTF_Init(); }
    ~text_measure() {
        for (auto& [px, f] : fonts_) TTF_CloseFont(f);
        TTF_Quit();
    }

    // What is wrong with the text of `it` drawn at `scale` pixels a unit, or nothing.
    std::vector<std::string> faults(const item& it, double scale) {
        std::vector<std::string> out;
        const int asked = std::max(6, static_cast<int>(std::lround(it.style.size * scale)));
        const int wrap = static_cast<int>(std::lround(it.w * scale));
        // The renderer's own fitting of one word or number to its box.
        const int px = sdl::fitting_px(it.text, asked, scale, static_cast<int>((it.w - 2 * margin_x) * scale),
                                       static_cast<int>(it.h * scale), [this, &it](int at) {
                                           TTF_Font* at_f = font(at);
                                           const int edge = it.style.outline ? std::max(1, at / 10) : 0;
                                           return std::pair{at_f ? width(at_f, it.text) + 2 * edge : 0,
                                                            at_f ? TTF_FontHeight(at_f) : 0};
                                       });
        TTF_Font* f = font(px);
        if (!f) return {"the font does not open"};
        const int outline = it.style.outline ? std::max(1, px / 10) : 0;
        int plain_w = width(f, it.text);
        const bool multi = it.text.find('\n') != std::string::npos || (wrap > 0 && plain_w > wrap);
        int text_w = plain_w, lines = 1;
        if (multi) {
            // The renderer's wrapping: each paragraph filled word by word up to the box's width.
            text_w = 0;
            lines = 0;
            for (const auto& para : split(it.text, '\n')) {
                std::vector<std::string> wrapped;
                std::string line;
                for (const auto& word : split(para, ' ')) {
                    // Chinese and Japanese break between their characters too, as SDL_ttf breaks them.
                    auto pieces = language::word_pieces(word);
                    if (pieces.empty()) pieces.emplace_back();
                    for (std::size_t i = 0; i < pieces.size(); ++i) {
                        std::string longer = line.empty() ? pieces[i] : line + (i == 0 ? " " : "") + pieces[i];
                        if (!line.empty() && width(f, longer) > wrap) {
                            wrapped.push_back(line);
                            line = pieces[i];
                        } else {
                            line = longer;
                        }
                    }
                }
                wrapped.push_back(line);
                for (const auto& l : wrapped) {
                    text_w = std::max(text_w, width(f, l));
                    if (wrapped.size() > 1 && l.find(' ') == std::string::npos && letters(l) > 0 &&
                        letters(l) < shortest_lone_word)
                        out.push_back("wrapping leaves \"" + l + "\" alone on a line");
                }
                lines += static_cast<int>(wrapped.size());
            }
        }
        const double room_w = (it.w - 2 * margin_x) * scale, room_h = it.h * scale;
        if (text_w + 2 * outline > room_w + 0.5)
            out.push_back(std::to_string(text_w + 2 * outline) + " px wide in " + std::to_string(room_w) +
                          " px");
        if (multi) {
            const int text_h = (lines - 1) * TTF_FontLineSkip(f) + TTF_FontHeight(f);
            if (text_h > room_h + 0.5)
                out.push_back(std::to_string(text_h) + " px tall in " + std::to_string(room_h) + " px");
        } else {
            // One line is centred on its box by its line's height, but only its letters must stay
            // inside: Noto CJK's line is a third taller than DejaVu's around the same digits.
            const auto [top, bottom] = ink_rows(f, it.text);
            const double line_top = (room_h - TTF_FontHeight(f) - 2 * outline) / 2;
            if (line_top + top < -0.5 || line_top + bottom + 2 * outline > room_h + 0.5)
                out.push_back("letters " + std::to_string(bottom - top + 2 * outline) + " px tall reach out of " +
                              std::to_string(room_h) + " px");
        }
        return out;
    }

private:
    TTF_Font* font(int px) {
        auto& f = fonts_[px];
        if (!f) f = TTF_OpenFontIndex(path_.c_str(), px, face_);
        return f;
    }
    // The rows from the top of a line that its letters' ink covers, first and last.
    static std::pair<int, int> ink_rows(TTF_Font* f, const std::string& s) {
        int top = TTF_FontAscent(f), bottom = TTF_FontAscent(f);
        for (std::size_t at = 0, n = 0; at < s.size(); at += n) {
            const Uint32 code = language::letter_at(s, at, n);
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(f, code, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxx <= minx) continue;
            top = std::min(top, TTF_FontAscent(f) - maxy);
            bottom = std::max(bottom, TTF_FontAscent(f) - miny);
        }
        return {top, bottom};
    }
    static int width(TTF_Font* f, const std::string& s) {
        int w = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, nullptr);
        return w;
    }
    std::string path_;
    int face_;
    std::map<int, TTF_Font*> fonts_;
};

std::string path_of(const item& it) {
    std::string p = it.name.empty() ? it.cls : it.name;
    for (const item* up = it.parent(); up && up->parent(); up = up->parent())
        p = (up->name.empty() ? up->cls : up->name) + "/" + p;
    return p;
}

// English, and each language of po/LINGUAS with its catalog and the font it is drawn in, as the
// build put them in its data folder.
std::vector<std::string> languages_built() {
    std::vector<std::string> codes = {"en"};
    std::ifstream linguas(LANE_SOURCE_DIR "/po/LINGUAS");
    for (std::string line; std::getline(linguas, line);)
        if (!line.empty() && line[0] != '#') codes.push_back(line);
    return codes;
}

struct texts_fit : ::testing::TestWithParam<std::string> {
    game_harness h;
    sdl::font_choice font = sdl::font_for(LANE_BUILD_DIR "/data", GetParam(), [](const std::string&) {});
    text_measure measure{font.path, font.face};
    std::map<std::string, std::string> faults;  // one line per item and text, whichever state showed it

    void SetUp() override {
        ASSERT_TRUE(sdl::speak(LANE_BUILD_DIR "/data", GetParam(), [](const std::string& line) { ADD_FAILURE() << line; }));
    }
    void TearDown() override { language::use_english(); }

    // Measures every shown text on the stage, at the density of a plain window and of a sharp one.
    void walk(const item& it, const std::string& state) {
        if (!it.visible || it.opacity <= 0) return;
        if (it.is_text && !it.text.empty()) {
            for (double scale : {1.0, 2.0})
                for (const auto& f : measure.faults(it, scale))
                    faults.emplace(path_of(it) + " \"" + it.text + "\"", state + ": " + f);
        }
        for (const auto& c : it.children()) walk(*c, state);
    }
};

TEST_P(texts_fit, every_text_of_every_screen_and_dialog_fits_its_box) {
    every_screen_walk{h, [this](const std::string& state) { walk(*h.stage, state); }}.run();

    std::string all;
    for (const auto& [what, why] : faults) all += "\n  " + what + "\n    " + why;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit in " << GetParam() << ", drawn in "
                                << font.path << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(each_language, texts_fit, ::testing::ValuesIn(languages_built()),
                         [](const auto& info) { return info.param; });

}  // namespace
