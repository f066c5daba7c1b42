#pragma once
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/item.h"
#include "engine/stage_fit.h"
#include "layout/pictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// The game's icon for the window, drawn by the same art that renders the desktop icons
// (assets::draw_app_icon): px by px straight-alpha ARGB pixels. It is drawn on a worker while the
// window opens, so that the first frame does not wait for it.
struct window_icon {
    int px = 0;
    std::vector<std::uint32_t> pixels;
};
window_icon draw_window_icon();
// Gives the window that icon, so task bars and window managers show it.
void set_window_icon(SDL_Window* window, window_icon& icon);

// Draws the display list: every picture rasterised once with cairo into a texture, texts through
// SDL_ttf, the whole stage into one target texture that is then copied, letterboxed, to the window.
//
// The stage texture is kept from frame to frame. Each draw first lists what would be drawn (the
// texture, place and opacity of every shown picture and text) and compares that with the list of
// the last frame: screens write item fields directly, so the list itself is the only record of a
// change. Nothing changed, nothing drawn; otherwise only the regions that changed are drawn again,
// clipped, over what the texture already holds. Every texture is drawn at its own pixel size, so
// a clipped draw gives exactly the pixels a whole redraw would.
// A text of one word or number (no space, no line break, no Chinese or Japanese, which wrap
// between their characters) wider or taller than its box, as a
// grouped four-digit balance in German or a line of a taller CJK font can be, is drawn smaller
// until it fits: down to the size of the game's smallest English text, never below. `size_at`
// gives the pixel width and height of the text at a pixel size; `room_w` and `room_h` are the
// box's, less its margins. What any English text of the game fits at its own size is unchanged.
int fitting_px(const std::string& text, int px, double scale, int room_w, int room_h,
               const std::function<std::pair<int, int>(int px)>& size_at);
inline constexpr double smallest_text_size = 13;  // the soldier cards' prices
inline constexpr double text_margin_x = 4;        // kept clear inside a box's left and right

class renderer {
public:
    using variant_key_owned = std::pair<std::string, int>;
    // `scale` is the number of pixels per stage unit in the stage texture.
    // The texts are drawn in face `font_face` of the font file at `font_path`.
    renderer(SDL_Renderer* r, double scale, std::string font_path, int font_face = 0);
    ~renderer();
    renderer(const renderer&) = delete;
    renderer& operator=(const renderer&) = delete;

    static constexpr int stage_w = 800, stage_h = 480;

    // Each picture variant is rasterised when it is first drawn. Once no frame shows it any more
    // it waits among the unused, the latest shown first, up to this many bytes of pixels, so that
    // a screen opened again soon finds its pictures ready; beyond that it is let go. Memory holds
    // what is on screen and a little more, rather than every picture of the screens passed
    // through (all of the game's at a density of 1.6 would take some 85 MB).
    static constexpr std::size_t unused_bytes_kept = 6u << 20;
    // Brings the stage texture up to date with the stage; false when nothing had changed (and the
    // blurred copy around the stage shows it too).
    bool draw(const engine::item& stage);
    // The next draw repaints the whole stage (its texture's contents were lost, or a test compares).
    void redraw_all() { whole_ = true; }
    // Copies the stage texture to the window, letterboxed, and presents it; with `turn_notice`,
    // under the notice that asks to turn an upright phone.
    void present(bool turn_notice = false);
    // Writes the stage texture as a PNG; false on failure.
    bool save_png(const std::string& path);
    // The stage texture's pixels, 0xAARRGGBB, row by row; empty on failure.
    std::vector<std::uint32_t> pixels();
    double scale() const { return scale_; }

    // Pictures drawn ahead of time, off the main thread, for the density the window was expected
    // to have: each (art, variant) with its drawings in order, straight alpha. A set made for
    // another density is let go unused.
    struct prepared {
        double scale = 0;
        std::map<variant_key_owned, std::vector<cairo_surface_t*>> pictures;
    };
    static prepared prepare(const std::vector<variant_key_owned>& wanted, double scale);
    void adopt(prepared ahead);

    struct counters {
        std::uint64_t frames = 0;         // draws that changed the stage texture
        std::uint64_t copies = 0;         // pictures and texts copied into it
        std::uint64_t scaled_copies = 0;  // of which drawn at another size than their texture's
        std::uint64_t pixels = 0;         // area of the regions drawn again
    };
    const counters& stats() const { return stats_; }
    // Picture variants held now, shown or waiting among the unused.
    std::size_t pictures_held() const { return variants_.size(); }

private:
    using variant_key = std::pair<std::string_view, int>;
    struct held_variant {
        std::vector<SDL_Texture*> drawings;
        int w = 0, h = 0;  // every drawing's pixel size
        std::uint64_t last_drawn = 0;
        std::size_t bytes() const { return drawings.size() * static_cast<std::size_t>(w) * h * 4; }
    };
    // One copy into the stage texture.
    struct piece {
        const engine::item* who;  // which item, for pairing frames; never followed
        bool text;
        SDL_Texture* tex;
        int x, y, w, h;  // where, in stage-texture pixels
        int alpha;
        bool scaled;
        int shade = 255;     // colour mod, below 255 while pressed
        bool added = false;  // the additive second copy of a flashing unit's picture
        bool operator==(const piece&) const = default;
    };
    struct region {
        int x, y, w, h;
    };
    held_variant* rasterise(const layout::picture_decl& decl, int variant);
    // Lets go of the unused pictures beyond what they may keep; true when any went.
    bool let_go_of_unused();
    void list_stage(const engine::item& stage);
    SDL_Texture* picture_texture(const engine::item& it, int& tw, int& th);
    // How an item and its children are drawn beyond their own pictures: faded by opacity, sunk
    // and shaded while pressed, washed white by a hit's flash.
    struct look {
        double alpha = 1;
        double sink = 0;  // stage units down
        double shade = 1;
        double flash = 0;
    };
    static constexpr double pressed_sink = 2, pressed_shade = 0.78, flash_strength = 0.65;
    static look look_of(const engine::item& it, look outer);
    void list_item(const engine::item& it, double ox, double oy, look outer);
    void list_picture(const engine::item& it, double x, double y, const look& l);
    void list_text(const engine::item& it, double x, double y, const look& l);
    static constexpr const char* turn_notice_art = "turn_phone";
    void draw_turn_notice(int ow, int oh);
    SDL_Texture* text_texture(const engine::item& it, int& tw, int& th);
    TTF_Font* font(int px, bool outline);
    void find_changed_regions();
    void add_region(const piece& p);
    void merge_regions();
    void paint(const region& r);
    void draw_surround(int ow, int oh, const engine::stage_fit& fit);

    SDL_Renderer* r_;
    double scale_;
    std::string font_path_;
    int font_face_ = 0;
    SDL_Texture* stage_ = nullptr;
    // The stage shrunk twice and grown once, for the blurred copy around it (see draw_surround).
    SDL_Texture* shrunk_ = nullptr;
    SDL_Texture* blurred_ = nullptr;
    SDL_Texture* smoothed_ = nullptr;
    // The blurred copy is made again on every blur_every-th frame only, and on the first frame
    // after the stage has come to rest, so that it always ends up showing what the stage shows.
    static constexpr int blur_every = 8;
    int frames_since_blur_ = blur_every;
    bool blur_stale_ = false;
    std::map<variant_key, held_variant> variants_;
    std::map<variant_key_owned, std::vector<cairo_surface_t*>> ahead_;
    std::uint64_t frame_ = 0;
    struct text_entry {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, text_entry, std::less<>> texts_;
    std::string text_key_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::vector<piece> drawn_, next_;  // the last frame's copies and this one's
    std::vector<std::pair<std::uintptr_t, std::size_t>> drawn_keys_, next_keys_;
    static constexpr std::size_t unpaired = SIZE_MAX;
    std::vector<std::size_t> paired_;  // for each of the last frame's copies, its index in this one
    std::vector<region> regions_;
    int stage_px_w_ = 0, stage_px_h_ = 0;
    bool whole_ = true;
    bool missing_ = false;      // this frame's list lacks a picture not yet held
    bool rasterising_ = false;  // the listing rasterises what is not held
    counters stats_;
};

}  // namespace sdl
