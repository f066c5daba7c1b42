#pragma once
// The language the game speaks on this device: which catalogs the data folder holds, reading one,
// and the font its words are drawn in. English needs no catalog and is always there.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// "en", then the codes of the game's languages whose catalog lies in <data_dir>/locale (in a
// browser, whose catalogs the page was built with: they are fetched when chosen), in the order of
// the game's table.
std::vector<std::string> languages_at(const std::string& data_dir);

// A font file and the face in it that the texts and the pictures' words are drawn with.
struct font_choice {
    std::string path;
    int face = 0;
};

// The first font of `code`'s list (language::font_files) found under data_dir that the game can
// use; English's DejaVu when there is none, said in one line to `log`. `in_use`, the font the game
// draws in already, was checked when it was chosen and is not read again.
font_choice font_for(const std::string& data_dir, std::string_view code,
                     const std::function<void(const std::string&)>& log, const font_choice& in_use = {});

// Speaks `code` from <data_dir>/locale/<code>.mo; English for "en". An unknown code or a catalog
// that is missing or does not read leaves the game in English, said in one line to `log`; false then.
bool speak(const std::string& data_dir, const std::string& code,
           const std::function<void(const std::string&)>& log);

}  // namespace sdl
