#pragma once
#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace assets {

// The game's own font file, handed to the pictures for the words drawn into them, so that they
// look the same wherever the game runs, with or without the system's font setup. Without the file
// the pictures keep cairo's own lookup of the font.
// What is wrong with the font file at `path` for the game (empty, cut short, not a font, missing
// the letters the game writes), or an empty text when it serves.
// `face` picks one of a collection's faces (a .ttc); a plain font file has the one, 0.
std::string font_problem(const std::string& path, int face = 0);

class picture_font {
public:
    explicit picture_font(const std::string& path, int face = 0);
    ~picture_font();
    picture_font(const picture_font&) = delete;
    picture_font& operator=(const picture_font&) = delete;

private:
    cairo_font_face_t* face_ = nullptr;
};

}  // namespace assets
