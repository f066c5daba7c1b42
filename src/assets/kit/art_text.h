#pragma once
// Words baked into pictures: DejaVu Sans Bold, normally white with an ink outline.
#include <functional>
#include <optional>
#include <string_view>

#include "assets/kit/art_common.h"

namespace assets {

enum class align { left, centre, right };

struct text_look {
    double size = 20;
    rgb fill = palette::white;
    std::optional<rgb> fill_bottom = std::nullopt;  // set for a vertical gradient fill
    double outline = -1;  // ink border width; negative means "in proportion to size"
    double shadow = -1;   // ink drop under the letters; negative means "in proportion"
    align anchor = align::centre;
};

// The face words are drawn in, or nullptr for cairo's own "DejaVu Sans" Bold, which only fontconfig
// can find. The caller keeps the face alive while it is in use.
void use_font_face(cairo_font_face_t* face);

// Hears every text drawn into a picture, as a player reads it there (a paragraph whole), or
// nothing more with an empty one: how the tests find words in the pictures that are not in the
// player's language. Set while no picture is being drawn; it may be called from the threads that
// draw one, one call at a time.
void listen_to_words(std::function<void(std::string_view)> listener);

// Plain dark ink for reading text on parchment.
text_look ink_text(double size, align anchor = align::centre);

double text_width(cairo_t* cr, std::string_view text, double size);
// The given size, shrunk if needed so the text fits max_w.
double fit_size(cairo_t* cr, std::string_view text, double size, double max_w);

// One line; x is the anchor per look.anchor, cy the vertical centre of the capitals.
void draw_text(cairo_t* cr, std::string_view text, double x, double cy, const text_look& look);

// Word-wrapped lines centred on cx (a newline forces a break); the block of lines centres on cy.
void draw_paragraph(cairo_t* cr, std::string_view text, double cx, double cy, double max_w,
                    const text_look& look, double line_height);

}  // namespace assets
