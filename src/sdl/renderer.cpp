/*
 * Turns a tree of stage items into textures and a flat list of copies, then repaints the stage
 * texture where that list differs from the last one. draw() walks the tree through list_item(),
 * which hands position and look down to the children; list_picture() and list_text() fetch a
 * cached or new texture and append a piece. The walk stamps picture variants with the frame
 * number, and let_go_of_unused() relies on those stamps, so it must run after a walk. Pictures may
 * also be rasterised ahead by prepare() and handed over through adopt(); their cairo surfaces wait
 * in ahead_ until rasterise() uploads them.
 */
#include "sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "assets/pictures/art_app_icon.h"
#include "assets/pictures/art_raster.h"
#include "language/line_breaks.h"
#include "engine/stage_fit.h"
#include "layout/pictures.h"

namespace sdl {

namespace {

// cairo hands out premultiplied pixels; SDL's plain blending wants straight alpha. A table of
// every (alpha, channel) pair spares a division per channel of every pixel.
void unpremultiply(unsigned char* data, int width, int height, int stride) {
    // Built once, on first use; static initialisation is thread-safe, which matters because
    // prepare() may run on a worker. Alpha 128 with channel 64 gives 64 * 255 / 128 = 127, and the
    // cap at 255 covers a channel greater than its alpha.
    static const auto table = [] {
        std::vector<std::uint8_t> t(256 * 256);
        for (std::uint32_t a = 1; a < 256; ++a)
            for (std::uint32_t c = 0; c < 256; ++c)
                t[a * 256 + c] = static_cast<std::uint8_t>(std::min(c * 255 / a, 255u));
        return t;
    }();
    for (int y = 0; y < height; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = px[x];
            std::uint32_t a = p >> 24;
            // Fully clear and fully opaque pixels are the same in both forms.
            if (a == 0 || a == 255) continue;
            const std::uint8_t* row = &table[a * 256];
            px[x] = (a << 24) | (std::uint32_t{row[(p >> 16) & 0xff]} << 16) |
                    (std::uint32_t{row[(p >> 8) & 0xff]} << 8) | row[p & 0xff];
        }
    }
}

// One drawing of a picture variant, rasterised and turned to straight alpha for SDL.
cairo_surface_t* straight_drawing(const layout::picture_decl& decl, int variant, int drawing, double scale) {
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = assets::rasterise_picture(decl, variant, decl.first_frame_of(drawing), scale);
    unpremultiply(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                  cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s));
    return s;
}

SDL_Color color_of(std::uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

}  // namespace

window_icon draw_window_icon() {
    window_icon icon;
    icon.px = 64;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, icon.px, icon.px);
    cairo_t* cr = cairo_create(s);
    assets::draw_app_icon(cr, icon.px);
    cairo_destroy(cr);
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are touched
    // directly.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    unpremultiply(data, icon.px, icon.px, stride);
    icon.pixels.resize(static_cast<std::size_t>(icon.px) * icon.px);
    // Copied row by row because cairo's stride may be wider than the row, while set_window_icon()
    // passes a pitch of exactly px * 4.
    for (int row = 0; row < icon.px; ++row)
        std::memcpy(icon.pixels.data() + static_cast<std::size_t>(row) * icon.px, data + row * stride,
                    static_cast<std::size_t>(icon.px) * 4);
    cairo_surface_destroy(s);
    return icon;
}

void set_window_icon(SDL_Window* window, window_icon& icon) {
    if (icon.pixels.empty()) return;
    // The surface borrows icon.pixels rather than copying them, so the vector must stay unchanged
    // until the surface is freed.
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.px, icon.px, 32,
                                                                  icon.px * 4, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}

renderer::renderer(SDL_Renderer* r, double scale, std::string font_path, int font_face)
    : r_(r), scale_(scale), font_path_(std::move(font_path)), font_face_(font_face) {
    stage_px_w_ = assets::pixel_size(stage_w, scale_);
    stage_px_h_ = assets::pixel_size(stage_h, scale_);
    stage_ =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, stage_px_w_, stage_px_h_);
}

// Uses no renderer state and makes no SDL textures, so it can run off the main thread. The
// surfaces in the result are raw pointers that adopt() takes over. Names without a declaration are
// skipped.
renderer::prepared renderer::prepare(const std::vector<variant_key_owned>& wanted, double scale) {
    prepared out;
    out.scale = scale;
    for (const auto& [art, variant] : wanted) {
        const auto* decl = layout::find_picture(art);
        if (!decl) continue;
        auto& drawings = out.pictures[{art, variant}];
        for (int d = 0; d < decl->drawings(); ++d) {
            drawings.push_back(straight_drawing(*decl, variant, d, scale));
        }
    }
    return out;
}

void renderer::adopt(prepared ahead) {
    for (auto& [key, drawings] : ahead.pictures) {
        // The scale must match exactly, since these pixels are uploaded as they are. Surfaces of
        // another scale, or for a key already waiting, are destroyed here, so each one ends up
        // either in ahead_ or freed.
        if (ahead.scale == scale_ && !ahead_.count(key))
            ahead_[key] = std::move(drawings);
        else
            for (auto* s : drawings) cairo_surface_destroy(s);
    }
}

// Must run while the SDL renderer and SDL_ttf are still up, because the textures and fonts belong
// to them. r_ itself is not destroyed here.
renderer::~renderer() {
    for (auto& [key, drawings] : ahead_)
        for (auto* s : drawings) cairo_surface_destroy(s);
    for (auto& [key, held] : variants_)
        for (SDL_Texture* t : held.drawings)
            if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (stage_) SDL_DestroyTexture(stage_);
    if (shrunk_) SDL_DestroyTexture(shrunk_);
    if (blurred_) SDL_DestroyTexture(blurred_);
    if (smoothed_) SDL_DestroyTexture(smoothed_);
}

renderer::held_variant* renderer::rasterise(const layout::picture_decl& decl, int variant) {
    // The same clamp as in picture_texture(), so that both reach the same key for a variant out of
    // range.
    variant = std::clamp(variant, decl.first, decl.variants);
    // The key only views decl.art, so that string must outlive the entry. Map entries do not move,
    // so the returned pointer holds until this entry is erased.
    auto [at, fresh] = variants_.try_emplace({decl.art, variant});
    held_variant& held = at->second;
    held.last_drawn = frame_;
    if (!fresh) return &held;
    std::vector<cairo_surface_t*> ready;
    // Drawings made ahead are taken out of ahead_, and the loop below then owns and destroys them.
    if (auto it = ahead_.find({std::string(decl.art), variant}); it != ahead_.end()) {
        ready = std::move(it->second);
        ahead_.erase(it);
    }
    for (int d = 0; d < decl.drawings(); ++d) {
        cairo_surface_t* surface = nullptr;
        if (d < static_cast<int>(ready.size())) {
            surface = ready[d];
        } else {
            surface = straight_drawing(decl, variant, d, scale_);
        }
        int pw = cairo_image_surface_get_width(surface), ph = cairo_image_surface_get_height(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (t) {
            SDL_UpdateTexture(t, nullptr, data, stride);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        // A failed texture is stored as null to keep the index equal to the drawing number. As the
        // entry now exists, it is not tried again until the variant has been let go.
        held.drawings.push_back(t);
        held.w = pw;
        held.h = ph;
        cairo_surface_destroy(surface);
    }
    return &held;
}

void renderer::list_stage(const engine::item& stage) {
    next_.clear();
    for (auto& c : stage.children()) list_item(*c, 0, 0, {});
}

bool renderer::let_go_of_unused() {
    std::vector<std::pair<std::uint64_t, variant_key>> unused;
    // Anything not stamped with the current frame counts as unused, so the stage must have been
    // listed since frame_ was last raised.
    for (const auto& [key, held] : variants_)
        if (held.last_drawn != frame_) unused.emplace_back(held.last_drawn, key);
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    bool let_go = false;
    for (const auto& [when, key] : unused) {
        auto it = variants_.find(key);
        // The sum also counts what is let go, so once the limit is passed everything older goes
        // too. With 4, 3 and 1 MiB against a limit of 6, the first stays (4), the second goes (7),
        // and so does the third (8), though it would have fitted.
        kept += it->second.bytes();
        if (kept <= unused_bytes_kept) continue;
        for (SDL_Texture* t : it->second.drawings)
            if (t) SDL_DestroyTexture(t);
        variants_.erase(it);
        let_go = true;
    }
    return let_go;
}

SDL_Texture* renderer::picture_texture(const engine::item& it, int& tw, int& th) {
    const auto* decl = layout::find_picture(it.pic.art);
    if (!decl) return nullptr;
    held_variant* held = nullptr;
    // Looked up by the declaration's name and the clamped variant, as rasterise() stores it.
    if (auto at = variants_.find({decl->art, std::clamp(it.pic.variant, decl->first, decl->variants)});
        at != variants_.end()) {
        held = &at->second;
        held->last_drawn = frame_;
    } else if (rasterising_) {
        held = rasterise(*decl, it.pic.variant);
    } else {
        // Outside a rasterising walk the picture is left out of the list and flagged, which makes
        // draw() list the stage a second time.
        missing_ = true;
        return nullptr;
    }
    // Several frames can share one drawing; a frame number past either end shows the nearest valid
    // frame.
    int drawing = decl->drawing_of(std::clamp(it.pic.frame, 0, decl->frames - 1));
    tw = held->w;
    th = held->h;
    return drawing < static_cast<int>(held->drawings.size()) ? held->drawings[drawing] : nullptr;
}

bool renderer::draw(const engine::item& stage) {
    // Raised before listing, so that this frame's stamps differ from the last one's.
    ++frame_;
    // The text is part of the cache key, so changing numbers keep adding entries. The cache is
    // emptied whole, and before listing, so that the new list cannot name a destroyed texture.
    if (texts_.size() > 600) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
        texts_.clear();
        whole_ = true;  // the last frame's list names textures that are gone
    }
    list_stage(stage);
    if (missing_) {
        // Pictures not held yet: what this frame does not show is let go of first (beyond what the
        // unused may keep), so that a screen left and the one opened are never held whole at once.
        if (let_go_of_unused()) whole_ = true;  // the last frame's list may name a texture let go of
        rasterising_ = true;
        list_stage(stage);
        rasterising_ = missing_ = false;
    }
    if (!whole_ && next_ == drawn_) {
        // At rest: one more present brings the blurred copy around the stage up to date.
        if (!blur_stale_) return false;
        // The next draw_surround() raises this from 8 to 9, which is no longer below blur_every,
        // so the blurred copy is remade.
        frames_since_blur_ = blur_every;
        return true;
    }

    find_changed_regions();
    SDL_SetRenderTarget(r_, stage_);
    for (const region& r : regions_) paint(r);
    SDL_SetRenderTarget(r_, nullptr);
    std::swap(drawn_, next_);
    // Only once this frame's list is the one kept, so that no list names a texture let go of.
    let_go_of_unused();
    whole_ = false;
    ++stats_.frames;
    return true;
}

// Combines an item's own state with what it inherits. Opacity multiplies (0.5 inside 0.5 gives
// 0.25), flash takes the stronger of the two, and nested pressed items sink 2 + 2 units and shade
// to 0.78 * 0.78.
renderer::look renderer::look_of(const engine::item& it, look outer) {
    outer.alpha *= std::clamp(it.opacity, 0.0, 1.0);
    outer.flash = std::max(outer.flash, std::clamp(it.flash, 0.0, 1.0));
    if (it.pressed) {
        outer.sink += pressed_sink;
        outer.shade *= pressed_shade;
    }
    return outer;
}

void renderer::list_item(const engine::item& it, double ox, double oy, look outer) {
    if (!it.visible) return;
    const look l = look_of(it, outer);
    // Opacity only shrinks on the way down, so no child could be more visible and the whole
    // subtree is skipped.
    if (l.alpha <= 0.003) return;
    double x = ox + it.x, y = oy + it.y;
    if (!it.pic.art.empty()) list_picture(it, x, y + l.sink, l);
    if (it.is_text && !it.text.empty()) list_text(it, x, y + l.sink, l);
    // Children are listed after their parent and so lie over it. They get x and y without the
    // sink, because the look already carries it; adding it here would sink them twice.
    for (auto& c : it.children()) list_item(*c, x, y, l);
}

namespace {
int to_255(double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}
}  // namespace

void renderer::list_picture(const engine::item& it, double x, double y, const look& l) {
    int tw = 0, th = 0;
    SDL_Texture* tex = picture_texture(it, tw, th);
    if (!tex) return;
    int w = assets::pixel_size(it.w, scale_), h = assets::pixel_size(it.h, scale_);
    piece p{&it,
            false,
            tex,
            static_cast<int>(std::lround((x + it.box_x) * scale_)),
            static_cast<int>(std::lround((y + it.box_y) * scale_)),
            w,
            h,
            to_255(l.alpha),
            w != tw || h != th,
            to_255(l.shade)};
    next_.push_back(p);
    // At full flash and opacity the second copy has alpha 0.65 * 255, rounded to 166. It follows
    // the plain copy directly, so it lands on top of it.
    if (l.flash > 0) {
        // The same picture added on top washes it towards white inside its own outline.
        p.alpha = to_255(l.alpha * l.flash * flash_strength);
        p.added = true;
        next_.push_back(p);
    }
}

void renderer::list_text(const engine::item& it, double x, double y, const look& l) {
    int tw = 0, th = 0;
    SDL_Texture* tex = text_texture(it, tw, th);
    if (!tex) return;
    double bx = (x + it.box_x) * scale_, by = (y + it.box_y) * scale_;
    double bw = it.w * scale_, bh = it.h * scale_;
    double dx = bx;
    // The offset uses the texture's real width: text 120 pixels wide centred in a box of 100
    // starts 10 pixels left of it and sticks out equally on both sides.
    if (it.style.alignment == engine::text_style::align::center)
        dx = bx + (bw - tw) / 2;
    else if (it.style.alignment == engine::text_style::align::right)
        dx = bx + bw - tw;
    double dy = by + (bh - th) / 2;
    next_.push_back({&it, true, tex, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), tw,
                     th, to_255(l.alpha), false, to_255(l.shade)});
}

TTF_Font* renderer::font(int px, bool outline) {
    auto key = std::make_pair(px, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(font_path_.c_str(), px, font_face_);
    // The outline is a setting of the font object, so outlined and plain text need separate ones.
    // The outline is a tenth of the size, at least one pixel: 24 gives 2.
    if (f && outline) TTF_SetFontOutline(f, std::max(1, px / 10));
    // A failed open is kept as null too, so the file is not opened again for each text.
    fonts_[key] = f;
    return f;
}

int fitting_px(const std::string& text, int px, double scale, int room_w, int room_h,
               const std::function<std::pair<int, int>(int px)>& size_at) {
    // Text with spaces wraps, and so do Chinese and Japanese between their characters.
    if (text.find_first_of(" \n") != std::string::npos || language::has_breakable_letters(text)) return px;
    // The lower bound, never above the size asked for. At scale 1.5 it is 13 * 1.5 = 19.5, rounded
    // to 20, so a text of 30 may shrink to 20 while one of 16 stays at 16.
    const int least = std::min(px, std::max(6, static_cast<int>(std::lround(smallest_text_size * scale))));
    // The least size is returned without being measured, so the text may still be too big for its
    // box there.
    for (; px > least; --px) {
        const auto [w, h] = size_at(px);
        if (w <= room_w && h <= room_h) break;
    }
    return px;
}

SDL_Texture* renderer::text_texture(const engine::item& it, int& tw, int& th) {
    int px = std::max(6, static_cast<int>(std::lround(it.style.size * scale_)));
    int wrap = static_cast<int>(std::lround(it.w * scale_));
    // The key is built in a member to reuse its memory between texts. It holds the size before
    // fitting, so a hit skips the measuring below. The separator keeps neighbouring numbers apart:
    // 1 and 23 must not read like 12 and 3.
    text_key_.assign(it.text);
    for (int part : {px, static_cast<int>(it.style.color), wrap, static_cast<int>(it.style.outline),
                     static_cast<int>(it.style.alignment)}) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, part).ptr;
        text_key_.push_back('\x1f');
        text_key_.append(digits, end);
    }
    if (auto found = texts_.find(text_key_); found != texts_.end()) {
        tw = found->second.w;
        th = found->second.h;
        return found->second.tex;
    }
    px = fitting_px(it.text, px, scale_, static_cast<int>((it.w - 2 * text_margin_x) * scale_),
                    static_cast<int>(it.h * scale_), [this, &it](int at) {
                        int w = 0, h = 0;
                        if (TTF_Font* f = font(at, false)) TTF_SizeUTF8(f, it.text.c_str(), &w, &h);
                        // The plain font is measured and the outline added on both sides: at 24
                        // pixels that is 2 * 2 = 4 more in width.
                        const int edge = it.style.outline ? std::max(1, at / 10) : 0;
                        return std::pair{w + 2 * edge, h};
                    });
    TTF_Font* fill = font(px, false);
    if (!fill) return nullptr;
    bool multi = it.text.find('\n') != std::string::npos;
    int plain_w = 0;
    TTF_SizeUTF8(fill, it.text.c_str(), &plain_w, nullptr);
    // Text goes through the wrapping call if it has a line break or is wider than its box at the
    // fitted size.
    multi = multi || (wrap > 0 && plain_w > wrap);
    int wrapped_align = it.style.alignment == engine::text_style::align::center  ? TTF_WRAPPED_ALIGN_CENTER
                        : it.style.alignment == engine::text_style::align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_LEFT;
    auto render = [&](TTF_Font* f, SDL_Color c) {
        // Alignment is stored in the font, which other texts share, so it is set before each
        // rendering.
        TTF_SetFontWrappedAlign(f, wrapped_align);
        return multi ? TTF_RenderUTF8_Blended_Wrapped(f, it.text.c_str(), c,
                                                      static_cast<Uint32>(std::max(1, wrap)))
                     : TTF_RenderUTF8_Blended(f, it.text.c_str(), c);
    };
    SDL_Surface* front = render(fill, color_of(it.style.color));
    if (!front) return nullptr;
    SDL_Surface* result = front;
    if (it.style.outline) {
        TTF_Font* edge = font(px, true);
        // If the outline cannot be rendered, the plain fill is used alone.
        if (SDL_Surface* back = edge ? render(edge, SDL_Color{27, 27, 47, 255}) : nullptr) {
            int o = TTF_GetFontOutline(edge);
            // The outlined rendering is larger by the outline on each side, so the fill goes in by
            // that much to sit centred on it. Blending keeps the outline visible where the fill is
            // transparent.
            SDL_Rect at{o, o, front->w, front->h};
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(front, nullptr, back, &at);
            SDL_FreeSurface(front);
            result = back;
        }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r_, result);
    tw = result->w;
    th = result->h;
    SDL_FreeSurface(result);
    // The cache owns the texture from here on. A failure is not stored, so the text is tried again
    // at the next listing.
    if (tex) texts_[text_key_] = {tex, tw, th};
    return tex;
}

}  // namespace sdl
