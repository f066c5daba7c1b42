#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/item.h"
#include "layout/pictures.h"

struct SDL_Renderer;
struct SDL_Texture;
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

    // Pictures are rasterised when first drawn; warm_up() rasterises the rest ahead of need, a
    // little at a time, so the first frame is not held up by pictures of later screens.
    void warm_up(double budget_ms);
    bool warm() const { return next_pending_ >= layout::all_pictures().size(); }
    // Draws the stage into the stage texture.
    void draw(const engine::item& stage);
    // Copies the stage texture to the window, letterboxed, and presents it.
    void present();
    // Writes the stage texture as a PNG; false on failure.
    bool save_png(const std::string& path);
    double scale() const { return scale_; }
    std::size_t picture_count() const { return pictures_.size(); }

private:
    using picture_key = std::tuple<std::string, int, int>;
    void rasterise(const layout::picture_decl& decl);
    SDL_Texture* picture_texture(const engine::item& it);
    void draw_item(const engine::item& it, double ox, double oy, double alpha);
    void draw_text(const engine::item& it, double x, double y, double alpha);
    SDL_Texture* text_texture(const engine::item& it, int& tw, int& th);
    TTF_Font* font(int px, bool outline);

    SDL_Renderer* r_;
    double scale_;
    std::string font_path_;
    SDL_Texture* stage_ = nullptr;
    std::map<picture_key, SDL_Texture*> pictures_;
    std::map<std::string_view, bool> rasterised_;
    std::size_t next_pending_ = 0;
    struct text_entry {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, text_entry> texts_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace sdl
