/*
 * Measures, wraps and draws text in DejaVu Sans Bold, turning letters into paths so they can carry
 * an outline, a shadow and a gradient. Measuring also selects the font on the context, and drawing
 * depends on that: draw_text measures first, then traces the letters with the font left in place.
 * draw_paragraph wraps by the same measure and hands its lines to draw_text.
 */
#include "assets/art_text.h"

#include <string>
#include <vector>

namespace assets {

namespace {

constexpr double cap_height = 0.729;  // of the em, for DejaVu Sans Bold

void use_font(cairo_t* cr, double size) {
    cairo_font_options_t* opts = cairo_font_options_create();
    // With hinting off, widths grow in proportion to the size, which fit_size relies on.
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

void letters_path(cairo_t* cr, const std::string& s, double x, double baseline) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, s.c_str());
}

// Greedy: a word joins the line while the result fits. A single word wider than max_w keeps a line
// to itself and sticks out, as nothing is split inside a word.
std::vector<std::string> wrap(cairo_t* cr, std::string_view text, double size, double max_w) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string word(text.substr(at, end - at));
        std::string wider = line.empty() ? word : line + " " + word;
        if (!line.empty() && text_width(cr, wider, size) > max_w) {
            lines.push_back(line);
            line = word;
        } else {
            line = wider;
        }
        at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

text_look ink_text(double size) {
    return {.size = size, .fill = palette::brown_ink, .outline = 0, .shadow = 0};
}

double text_width(cairo_t* cr, std::string_view text, double size) {
    use_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, std::string(text).c_str(), &ext);
    return ext.x_advance;
}

double fit_size(cairo_t* cr, std::string_view text, double size, double max_w) {
    double w = text_width(cr, text, size);
    // One step is enough: 200 wide at size 20 with 150 allowed gives size 15.
    return w > max_w ? size * max_w / w : size;
}

void draw_text(cairo_t* cr, std::string_view text, double x, double cy, const text_look& look) {
    const std::string s(text);
    const double width = text_width(cr, s, look.size);
    if (look.anchor == align::centre) x -= width / 2;
    if (look.anchor == align::right) x -= width;
    // Centres the capitals on cy; at size 20 the baseline lies 7.29 below it.
    const double baseline = cy + cap_height * look.size / 2;
    // A negative value asks for a width that follows the size: size 20 gives an outline of 3 and a
    // shadow 1.7 lower.
    const double outline = look.outline < 0 ? look.size * 0.09 + 1.2 : look.outline;
    const double shadow = look.shadow < 0 ? (outline > 0 ? look.size * 0.06 + 0.5 : 0) : look.shadow;

    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (shadow > 0) {
        letters_path(cr, s, x, baseline + shadow);
        set_colour(cr, palette::ink, 0.85);
        cairo_set_line_width(cr, 2 * outline);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    letters_path(cr, s, x, baseline);
    if (outline > 0) {
        set_colour(cr, palette::ink);
        // Twice the outline, as half of the stroke falls inside the letters and is covered by the
        // fill.
        cairo_set_line_width(cr, 2 * outline);
        cairo_stroke_preserve(cr);
    }
    if (look.fill_bottom)
        fill_vertical(cr, baseline - cap_height * look.size, baseline, look.fill, *look.fill_bottom);
    else
        fill_solid(cr, look.fill);
    // The fill kept the path, and cairo_restore would not remove it.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void draw_paragraph(cairo_t* cr, std::string_view text, double cx, double cy, double max_w,
                    const text_look& look, double line_height) {
    text_look centred = look;
    centred.anchor = align::centre;
    const auto lines = wrap(cr, text, look.size, max_w);
    cy -= line_height * (static_cast<double>(lines.size()) - 1) / 2;
    for (const auto& line : lines) {
        draw_text(cr, line, cx, cy, centred);
        cy += line_height;
    }
}

}  // namespace assets
