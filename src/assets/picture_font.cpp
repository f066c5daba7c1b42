#include "assets/picture_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "assets/art_text.h"

namespace assets {

namespace {

const cairo_user_data_key_t face_key{};

void done_face(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

// One FreeType for the whole run: cairo may hold on to faces made with it until the very end.
FT_Library freetype() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

}  // namespace

picture_font::picture_font(const std::string& path) {
    FT_Face ft = nullptr;
    if (!freetype() || FT_New_Face(freetype(), path.c_str(), 0, &ft) != 0) return;
    face_ = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // cairo may keep the face past our last use of it: it lets go of the FreeType face itself.
    if (cairo_font_face_set_user_data(face_, &face_key, ft, done_face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face_);
        face_ = nullptr;
        FT_Done_Face(ft);
        return;
    }
    assets::use_font_face(face_);
}

picture_font::~picture_font() {
    if (!face_) return;
    assets::use_font_face(nullptr);
    cairo_font_face_destroy(face_);
}

}  // namespace assets
