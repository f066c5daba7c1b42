#pragma once
// Reusable UI pieces: raised buttons, HUD pills, parchment cards, ribbons, badges, page dots.
#include <string_view>

#include "assets/kit/art_common.h"
#include "assets/kit/art_icons.h"

namespace assets {

struct rect {
    double x, y, w, h;
};

// A raised rounded button with a darker lip, gloss and shadow; returns the centre of its face.
point button_body(cairo_t* cr, rect r, rgb base, double radius = -1);
// Icon and word side by side, centred on c; the word shrinks to fit max_w.
void button_label(cairo_t* cr, point c, double max_w, icon_fn icon, double icon_size, std::string_view text,
                  double text_size, rgb text_fill = palette::white);
// The face of a button nothing can be bought with yet: its colour greyed and darkened.
rgb dimmed(rgb base);
// A button face inset in its box with one icon on it; dimmed, its face greyed and the icon faded
// to `faded` opacity. Returns the centre of the face.
point icon_button(cairo_t* cr, rect face, rgb base, bool dim, icon_fn icon, double icon_size, double faded);
// A button filling a picture box, with its label.
void labelled_button(cairo_t* cr, const picture_box& b, rgb base, icon_fn icon, double icon_size,
                     std::string_view text, double text_size);
// A round raised button; returns the centre of its face.
point round_button(cairo_t* cr, double cx, double cy, double r, rgb base);

// Dark HUD pill with a round icon socket at its left end.
void hud_pill(cairo_t* cr, const picture_box& b, icon_fn icon, double icon_size);

// Parchment card with shadow, inner border and an optional coloured header band.
void card(cairo_t* cr, rect r, double header_h = 0, rgb header = palette::night_light);
// A dialog's card: a coloured header band holding the title (icon optional); returns the body below
// the band, inset from the card's sides.
rect titled_card(cairo_t* cr, rect r, rgb header, icon_fn icon, std::string_view title);
// Title in a card's header band: icon (optional) and word centred on (cx, cy).
void card_title(cairo_t* cr, double cx, double cy, double max_w, icon_fn icon, std::string_view text,
                double size);

// A sunken strip in parchment, where the game writes a number or a line of its own; the army
// page's rows sink a little deeper.
struct well_shade {
    double fill_dark = 0.12, fill_alpha = 0.55, edge_dark = 0.32, edge_alpha = 0.7;
};
void parchment_well(cairo_t* cr, rect r, double radius, well_shade shade = {});

// Folded ribbon banner; r is its front band, tails hang behind both ends.
void ribbon(cairo_t* cr, rect r, rgb colour);

// A tilted rounded badge with a word on it.
void badge(cairo_t* cr, rect r, double angle, rgb base, std::string_view text, double size, rgb ink_colour);

// A raised tab with an arrow for paging, the arrow pointing at angle (0 right, pi/2 down);
// inactive tabs are grey and flat.
void page_arrow(cairo_t* cr, rect r, double angle, bool active);

// Page indicator: count dots centred on (cx, cy), the current one (from 1) filled.
void page_dots(cairo_t* cr, double cx, double cy, int count, int current);

}  // namespace assets
