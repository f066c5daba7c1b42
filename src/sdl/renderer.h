#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/item.h"
#include "layout/pictures.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;
typedef struct _TTF_Font TTF_Font;

namespace sdl {

// Draws the display list: every picture rasterised once with cairo into a texture, texts through
// SDL_ttf, the whole stage into one target texture that is then copied, letterboxed, to the window.
class renderer {
public:
    // `scale` is the number of pixels per stage unit in the stage texture.
    renderer(SDL_Renderer* r, double scale, std::string font_path);
    ~renderer();
    renderer(const renderer&) = delete;
    renderer& operator=(const renderer&) = delete;

    static constexpr int stage_w = 800, stage_h = 480;

    // Each picture variant is rasterised when it is first drawn, and let go once it has not been
    // drawn for a while, so memory holds what the screens in play show rather than every
    // picture of the game (all of them at a density of 1.6 would take some 85 MB).
    static constexpr int unused_frames_kept = 600;
    // Draws the stage into the stage texture.
    void draw(const engine::item& stage);
    // Copies the stage texture to the window, letterboxed, and presents it; with `turn_notice`,
    // under the notice that asks to turn an upright phone.
    void present(bool turn_notice = false);
    // Writes the stage texture as a PNG; false on failure.
    bool save_png(const std::string& path);
    double scale() const { return scale_; }

private:
    using variant_key = std::pair<std::string_view, int>;
    struct held_variant {
        std::vector<SDL_Texture*> drawings;
        std::uint64_t last_drawn = 0;
    };
    held_variant* rasterise(const layout::picture_decl& decl, int variant);
    void let_go_of_unused();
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
    SDL_Texture* picture_texture(const engine::item& it);
    void draw_item(const engine::item& it, double ox, double oy, look outer);
    void draw_text(const engine::item& it, double x, double y, const look& l);
    void copy(SDL_Texture* tex, const SDL_FRect& dst, const look& l);
    static constexpr const char* turn_notice_art = "turn_phone";
    void draw_turn_notice(int ow, int oh);
    SDL_Texture* text_texture(const engine::item& it, int& tw, int& th);
    TTF_Font* font(int px, bool outline);

    SDL_Renderer* r_;
    double scale_;
    std::string font_path_;
    SDL_Texture* stage_ = nullptr;
    std::map<variant_key, held_variant> variants_;
    std::uint64_t frame_ = 0;
    struct text_entry {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, text_entry> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace sdl
