#include "assets/font/picture_font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "assets/kit/art_text.h"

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

std::uint32_t big_endian(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
    return v;
}

// A TrueType or OpenType file lists its tables at the start; a file cut short loses the end of one.
// A collection ("ttcf") lists where each face's list starts; `face` is the one to check.
std::string table_problem(const std::vector<unsigned char>& b, int face) {
    if (b.empty()) return "the file is empty";
    if (b.size() < 12) return "the file is too short to be a font";
    std::size_t at = 0;
    if (big_endian(b, 0, 4) == 0x74746366 /* ttcf */) {
        const std::uint64_t faces = big_endian(b, 8, 4);
        if (face < 0 || static_cast<std::uint64_t>(face) >= faces) return "the collection has no face " + std::to_string(face);
        if (12 + 4 * (static_cast<std::size_t>(face) + 1) > b.size()) return "the file is cut short";
        at = big_endian(b, 12 + 4 * static_cast<std::size_t>(face), 4);
        if (at + 12 > b.size()) return "the file is cut short";
    } else if (face != 0) {
        return "the file holds one face, not a collection";
    }
    const std::uint32_t tag = big_endian(b, at, 4);
    if (tag != 0x00010000 && tag != 0x4f54544f /* OTTO */ && tag != 0x74727565 /* true */)
        return "the file is not a TrueType or OpenType font";
    const std::size_t tables = big_endian(b, at + 4, 2);
    if (tables == 0 || at + 12 + 16 * tables > b.size()) return "the file is cut short";
    for (std::size_t t = 0; t < tables; ++t) {
        const std::size_t record = at + 12 + 16 * t;
        const std::uint64_t offset = big_endian(b, record + 8, 4), length = big_endian(b, record + 12, 4);
        if (offset + length > b.size()) return "the file is cut short";
    }
    return {};
}

}  // namespace

std::string font_problem(const std::string& path, int face_index) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "the file is not a plain file";
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "the file cannot be read";
    // Read in one go: the font is checked on the way to the first frame, and a byte at a time
    // costs that frame some twelve million instructions.
    const std::streamoff size = in.tellg();
    if (size < 0) return "the file cannot be read";
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return "the file cannot be read";
    if (auto why = table_problem(bytes, face_index); !why.empty()) return why;
    FT_Face face = nullptr;
    if (!freetype() ||
        FT_New_Memory_Face(freetype(), bytes.data(), static_cast<FT_Long>(bytes.size()), face_index, &face) != 0)
        return "the file is not a font FreeType can read";
    std::string why;
    for (char c = ' '; c <= '~' && why.empty(); ++c)
        if (FT_Get_Char_Index(face, static_cast<unsigned char>(c)) == 0 && c != ' ')
            why = "the font has no letter " + std::string(1, c);
    if (why.empty() && (FT_Set_Pixel_Sizes(face, 0, 24) != 0 || FT_Load_Char(face, 'A', FT_LOAD_RENDER) != 0))
        why = "the font's letters cannot be drawn";
    FT_Done_Face(face);
    return why;
}

picture_font::picture_font(const std::string& path, int face_index) {
    FT_Face ft = nullptr;
    if (!freetype() || FT_New_Face(freetype(), path.c_str(), face_index, &ft) != 0) return;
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
