/*
 * Switches the game's language and its font, each with its own fallback to English. game::speak
 * first loads the catalog, then picks a font for the language that took effect, and last remakes
 * whatever still holds the old words or face. starting_language only names a code; no catalog is
 * read until speak is given it.
 */
#include "sdl/game_language.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "assets/font/picture_font.h"
#include "language/current.h"
#include "language/texts.h"
#include "platform/system_language.h"
#include "script/options.h"
#include "sdl/game.h"
#include "sdl/web.h"
#include "store/switches_file.h"

namespace sdl {

namespace fs = std::filesystem;

namespace {

fs::path catalog_path(const std::string& data_dir, std::string_view code) {
    return fs::path(data_dir) / "locale" / (std::string(code) + ".mo");
}

// With the error_code overload a path that cannot be examined counts as no file instead of
// throwing.
bool is_file(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

#ifdef __EMSCRIPTEN__
// The languages the page was built with (po/LINGUAS), whose files are fetched when chosen.
bool built_with(std::string_view code) {
    // The spaces at both ends let a code match only as a whole word: in " de pt_BR " the search
    // for " pt " finds nothing.
    const std::string_view all = " " LANE_LINGUAS " ";
    return all.find(" " + std::string(code) + " ") != std::string_view::npos;
}
#endif

}  // namespace

std::vector<std::string> languages_at(const std::string& data_dir) {
    std::vector<std::string> out;
    for (const auto& l : language::known_languages()) {
#ifdef __EMSCRIPTEN__
        const bool present = l.code == "en" || built_with(l.code) || is_file(catalog_path(data_dir, l.code));
#else
        const bool present = l.code == "en" || is_file(catalog_path(data_dir, l.code));
#endif
        if (present) out.emplace_back(l.code);
    }
    return out;
}

font_choice font_for(const std::string& data_dir, std::string_view code,
                     const std::function<void(const std::string&)>& log, const font_choice& in_use) {
    std::string tried;
    for (const auto& f : language::font_files(code)) {
        const fs::path p = fs::path(data_dir) / f.path;
        if (!is_file(p)) continue;
        const bool checked = p.string() == in_use.path && f.face == in_use.face;
        if (auto why = checked ? std::string() : assets::font_problem(p.string(), f.face); !why.empty()) {
            // Each refusal overwrites the one before, so after two bad fonts the log names only
            // the second.
            tried = script::quoted(p.string()) + " (" + why + ")";
            continue;
        }
        if (!tried.empty())
            log("lane-defence: passing over the font " + tried + "; drawing in " + p.string());
        return {p.string(), f.face};
    }
    const auto english = language::font_files("en");
    // The last of English's fonts, returned without a check that the file exists; back() needs
    // that list to be non-empty.
    const fs::path fallback = fs::path(data_dir) / english.back().path;
    if (code != "en" || !tried.empty())
        log("lane-defence: no font for " + std::string(code) + (tried.empty() ? "" : ": " + tried) +
            "; drawing in " + fallback.string());
    return {fallback.string(), 0};
}

bool speak(const std::string& data_dir, const std::string& code,
           const std::function<void(const std::string&)>& log) {
    std::string problem;
    if (code == "en") return language::use_language(code, {}, problem);
    std::string bytes;
    // The stream opened in the second condition stays in scope for the last branch, so the file
    // tested is the very one read.
    if (!language::find_known(code)) {
        problem = "the game has no language " + script::quoted(code);
    } else if (std::ifstream in(catalog_path(data_dir, code), std::ios::binary); !in) {
        problem = "there is no catalog " + script::quoted(catalog_path(data_dir, code).string());
    } else {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (language::use_language(code, bytes, problem)) return true;
        problem = script::quoted(catalog_path(data_dir, code).string()) + " cannot be read: " + problem;
    }
    // English is set even when another language was in use: a failed change from German to French
    // ends in English, not German.
    language::use_english();
    log("lane-defence: speaking English: " + problem);
    return false;
}

bool game::speak(const std::string& code) {
    auto log = [this](const std::string& line) {
        if (dev)
            dev->log(line);
        else
            std::cerr << line << '\n';
    };
    const bool spoken = sdl::speak(data_dir, code, log);
    // Asks for the language now in force, not for `code`: if "ja" was wanted but has no catalog,
    // the font is looked up for English.
    const font_choice f = font_for(data_dir, language::current_code(), log, {font, font_face});
    if (f.path != font || f.face != font_face) {
        font = f.path;
        font_face = f.face;
        // The old face lets go of the pictures' font as it goes: the new one is made after it.
        if (words) {
            words.reset();
            words = std::make_unique<assets::picture_font>(font, font_face);
        }
    }
    if (window) SDL_SetWindowTitle(window, language::tr("Lane Defence").c_str());
    // Every picture and text drawn so far holds the old words.
    if (draw) {
        // Reset first, because make_unique alone would build the new renderer while the old one
        // still lives on the same sdl_renderer.
        draw.reset();
        draw = std::make_unique<renderer>(sdl_renderer, fit_density(), font, font_face);
        window_stale = true;
    }
    return spoken;
}

// A code from the option or the settings is returned unchecked; speak is what turns an unknown one
// into English. Only the system's choice is limited to the languages present.
std::string game::starting_language(bool scripted, const std::string& settings_folder) const {
    if (!opt.language.empty()) return opt.language;
    if (scripted) return "en";
    // Read quietly: the game reads the file again once it runs, and says then what is wrong with it.
    store::switches_file kept(settings_folder, [](const std::string&) {});
    // An empty stored language counts as none chosen and falls through to the system's.
    if (auto chosen = kept.load_settings().text("language"); chosen && !chosen->empty()) return *chosen;
#ifdef __EMSCRIPTEN__
    const auto tags = web::browser_language_tags();
#else
    const auto tags = platform::preferred_language_tags();
#endif
    return platform::best_language(tags, languages_at(data_dir));
}

}  // namespace sdl
