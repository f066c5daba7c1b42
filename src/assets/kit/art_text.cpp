#include "assets/kit/art_text.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "language/line_breaks.h"

namespace assets {

namespace {

constexpr double cap_height = 0.729;  // of the em, for DejaVu Sans Bold

cairo_font_face_t* given_face = nullptr;
// Big pictures are drawn in bands on several threads at once (art_raster): the listener hears them
// one at a time, and a paragraph's own lines are kept from it on the thread drawing them.
std::function<void(std::string_view)> words_listener;
std::mutex words_listener_mutex;
thread_local bool drawing_paragraph = false;

void tell_listener(std::string_view text) {
    if (!words_listener || drawing_paragraph) return;
    std::lock_guard<std::mutex> hold(words_listener_mutex);
    words_listener(text);
}

void use_font(cairo_t* cr, double size) {
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    if (given_face)
        cairo_set_font_face(cr, given_face);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

void stamp(cairo_t* cr, const std::string& s, double x, double baseline) {
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, s.c_str());
}

// Greedy word wrap, breaking at spaces and inside Chinese and Japanese words where they may
// break; a newline in the text always starts a new line.
std::vector<std::string> wrap(cairo_t* cr, std::string_view text, double size, double max_w) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.find('\n', at));
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        bool first_piece = true;
        auto pieces = language::word_pieces(text.substr(at, stop - at));
        if (pieces.empty()) pieces.emplace_back();  // two spaces in a row keep the one between
        for (const std::string& piece : pieces) {
            std::string wider = line.empty() ? piece : line + (first_piece ? " " : "") + piece;
            if (!line.empty() && text_width(cr, wider, size) > max_w) {
                lines.push_back(line);
                line = piece;
            } else {
                line = wider;
            }
            first_piece = false;
        }
        if (stop < text.size() && text[stop] == '\n') {
            lines.push_back(line);
            line.clear();
        }
        at = stop + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void use_font_face(cairo_font_face_t* face) {
    given_face = face;
}

void listen_to_words(std::function<void(std::string_view)> listener) {
    words_listener = std::move(listener);
}

text_look ink_text(double size, align anchor) {
    return {.size = size, .fill = palette::brown_ink, .outline = 0, .shadow = 0, .anchor = anchor};
}

double text_width(cairo_t* cr, std::string_view text, double size) {
    use_font(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, std::string(text).c_str(), &ext);
    return ext.x_advance;
}

double fit_size(cairo_t* cr, std::string_view text, double size, double max_w) {
    double w = text_width(cr, text, size);
    return w > max_w ? size * max_w / w : size;
}

void draw_text(cairo_t* cr, std::string_view text, double x, double cy, const text_look& look) {
    tell_listener(text);
    const std::string s(text);
    use_font(cr, look.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    if (look.anchor == align::centre) x -= ext.x_advance / 2;
    if (look.anchor == align::right) x -= ext.x_advance;
    const double baseline = cy + cap_height * look.size / 2;
    const double outline = look.outline < 0 ? look.size * 0.09 + 1.2 : look.outline;
    const double shadow = look.shadow < 0 ? (outline > 0 ? look.size * 0.06 + 0.5 : 0) : look.shadow;

    cairo_save(cr);
    if (outline > 0 || shadow > 0) {
        // The outline is the words stamped in ink all around a circle, about every 1.6 pixels of
        // it; glyph stamps are far cheaper than stroking glyph outlines. A thick outline gets a
        // half-size ring too, so no gap opens beside dots thinner than the outline. Outline and
        // drop shadow are one ink shape, drawn into a group and painted twice.
        const double pad = outline + 1;
        cairo_save(cr);
        cairo_rectangle(cr, x + ext.x_bearing - pad, baseline + ext.y_bearing - pad, ext.width + 2 * pad,
                        ext.height + 2 * pad + shadow);
        cairo_clip(cr);
        cairo_push_group(cr);
        set_colour(cr, palette::ink);
        stamp(cr, s, x, baseline);
        if (outline > 0) {
            double px = outline, py = 0;
            cairo_user_to_device_distance(cr, &px, &py);
            const int around = std::clamp(static_cast<int>(std::hypot(px, py) * 1.6), 8, 20);
            const bool thick = outline > 0.16 * look.size;
            for (double ring : {1.0, 0.5})
                for (int i = 0; i < around * ring && (ring == 1.0 || thick); ++i) {
                    const double a = 2 * std::numbers::pi * i / (around * ring);
                    stamp(cr, s, x + ring * outline * std::cos(a), baseline + ring * outline * std::sin(a));
                }
        }
        cairo_pattern_t* ink = cairo_pop_group(cr);
        if (shadow > 0) {
            cairo_save(cr);
            cairo_translate(cr, 0, shadow);
            cairo_set_source(cr, ink);
            cairo_paint_with_alpha(cr, 0.85);
            cairo_restore(cr);
        }
        if (outline > 0) {
            cairo_set_source(cr, ink);
            cairo_paint(cr);
        }
        cairo_pattern_destroy(ink);
        cairo_restore(cr);
    }
    if (look.fill_bottom) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - cap_height * look.size, 0, baseline);
        cairo_pattern_add_color_stop_rgb(g, 0, look.fill.r, look.fill.g, look.fill.b);
        cairo_pattern_add_color_stop_rgb(g, 1, look.fill_bottom->r, look.fill_bottom->g, look.fill_bottom->b);
        cairo_set_source(cr, g);
        stamp(cr, s, x, baseline);
        cairo_pattern_destroy(g);
    } else {
        set_colour(cr, look.fill);
        stamp(cr, s, x, baseline);
    }
    cairo_restore(cr);
}

void draw_paragraph(cairo_t* cr, std::string_view text, double cx, double cy, double max_w,
                    const text_look& look, double line_height) {
    tell_listener(text);
    text_look centred = look;
    centred.anchor = align::centre;
    const auto lines = wrap(cr, text, look.size, max_w);
    cy -= line_height * (static_cast<double>(lines.size()) - 1) / 2;
    // The lines are the paragraph's, heard whole already.
    drawing_paragraph = true;
    for (const auto& line : lines) {
        draw_text(cr, line, cx, cy, centred);
        cy += line_height;
    }
    drawing_paragraph = false;
}

}  // namespace assets
