#include "sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "assets/art_app_icon.h"
#include "assets/art_raster.h"
#include "engine/stage_fit.h"
#include "layout/pictures.h"

namespace sdl {

namespace {

// cairo hands out premultiplied pixels; SDL's plain blending wants straight alpha. A table of
// every (alpha, channel) pair spares a division per channel of every pixel.
void unpremultiply(unsigned char* data, int width, int height, int stride) {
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
            if (a == 0 || a == 255) continue;
            const std::uint8_t* row = &table[a * 256];
            px[x] = (a << 24) | (std::uint32_t{row[(p >> 16) & 0xff]} << 16) |
                    (std::uint32_t{row[(p >> 8) & 0xff]} << 8) | row[p & 0xff];
        }
    }
}

// One drawing of a picture variant, rasterised and turned to straight alpha for SDL.
cairo_surface_t* straight_drawing(const layout::picture_decl& decl, int variant, int drawing, double scale) {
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

void set_window_icon(SDL_Window* window) {
    constexpr int px = 64;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px, px);
    cairo_t* cr = cairo_create(s);
    assets::draw_app_icon(cr, px);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    unpremultiply(data, px, px, stride);
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(data, px, px, 32, stride, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    cairo_surface_destroy(s);
}

renderer::renderer(SDL_Renderer* r, double scale, std::string font_path)
    : r_(r), scale_(scale), font_path_(std::move(font_path)) {
    stage_px_w_ = assets::pixel_size(stage_w, scale_);
    stage_px_h_ = assets::pixel_size(stage_h, scale_);
    stage_ =
        SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, stage_px_w_, stage_px_h_);
}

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
        if (ahead.scale == scale_ && !ahead_.count(key))
            ahead_[key] = std::move(drawings);
        else
            for (auto* s : drawings) cairo_surface_destroy(s);
    }
}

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
    variant = std::clamp(variant, decl.first, decl.variants);
    auto [at, fresh] = variants_.try_emplace({decl.art, variant});
    held_variant& held = at->second;
    held.last_drawn = frame_;
    if (!fresh) return &held;
    std::vector<cairo_surface_t*> ready;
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
    for (const auto& [key, held] : variants_)
        if (held.last_drawn != frame_) unused.emplace_back(held.last_drawn, key);
    std::sort(unused.begin(), unused.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::size_t kept = 0;
    bool let_go = false;
    for (const auto& [when, key] : unused) {
        auto it = variants_.find(key);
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
    if (auto at = variants_.find({decl->art, std::clamp(it.pic.variant, decl->first, decl->variants)});
        at != variants_.end()) {
        held = &at->second;
        held->last_drawn = frame_;
    } else if (rasterising_) {
        held = rasterise(*decl, it.pic.variant);
    } else {
        missing_ = true;
        return nullptr;
    }
    int drawing = decl->drawing_of(std::clamp(it.pic.frame, 0, decl->frames - 1));
    tw = held->w;
    th = held->h;
    return drawing < static_cast<int>(held->drawings.size()) ? held->drawings[drawing] : nullptr;
}

bool renderer::draw(const engine::item& stage) {
    ++frame_;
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
    if (l.alpha <= 0.003) return;
    double x = ox + it.x, y = oy + it.y;
    if (!it.pic.art.empty()) list_picture(it, x, y + l.sink, l);
    if (it.is_text && !it.text.empty()) list_text(it, x, y + l.sink, l);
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
    if (it.style.alignment == engine::text_style::align::center)
        dx = bx + (bw - tw) / 2;
    else if (it.style.alignment == engine::text_style::align::right)
        dx = bx + bw - tw;
    double dy = by + (bh - th) / 2;
    next_.push_back({&it, true, tex, static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), tw,
                     th, to_255(l.alpha), false, to_255(l.shade)});
}

namespace {

bool overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

// The regions to draw again: where a copy of the last frame is gone, moved or changed, and where
// one of this frame's copies is new, moved or changed. Copies are paired across the two frames
// by their item; a change of drawing order among the paired ones repaints everything.
void renderer::find_changed_regions() {
    regions_.clear();
    auto keys = [](const std::vector<piece>& list, auto& out) {
        out.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            out.emplace_back(
                reinterpret_cast<std::uintptr_t>(list[i].who) * 4 + list[i].text + 2 * list[i].added, i);
        std::sort(out.begin(), out.end());
    };
    keys(drawn_, drawn_keys_);
    keys(next_, next_keys_);
    paired_.assign(drawn_.size(), unpaired);
    auto a = drawn_keys_.begin(), b = next_keys_.begin();
    while (!whole_ && (a != drawn_keys_.end() || b != next_keys_.end())) {
        if (b == next_keys_.end() || (a != drawn_keys_.end() && a->first < b->first)) {
            add_region(drawn_[a++->second]);
        } else if (a == drawn_keys_.end() || b->first < a->first) {
            add_region(next_[b++->second]);
        } else {
            if (!(drawn_[a->second] == next_[b->second])) {
                add_region(drawn_[a->second]);
                add_region(next_[b->second]);
            }
            paired_[a->second] = b->second;
            ++a, ++b;
        }
    }
    std::size_t last = 0;
    for (std::size_t i = 0; i < paired_.size() && !whole_; ++i) {
        if (paired_[i] == unpaired) continue;
        if (last > paired_[i]) whole_ = true;
        last = paired_[i];
    }
    if (!whole_) merge_regions();
    if (whole_) regions_.assign(1, {0, 0, stage_px_w_, stage_px_h_});
}

void renderer::add_region(const piece& p) {
    int x0 = std::max(p.x, 0), y0 = std::max(p.y, 0);
    int x1 = std::min(p.x + p.w, stage_px_w_), y1 = std::min(p.y + p.h, stage_px_h_);
    if (x1 > x0 && y1 > y0) regions_.push_back({x0, y0, x1 - x0, y1 - y0});
}

// Joins overlapping regions, and widens a region over every scaled copy it cuts (a scaled copy
// drawn clipped may not land on exactly the pixels of an unclipped one). Past half the stage,
// one whole repaint is cheaper than many pieces.
void renderer::merge_regions() {
    auto cover = [](region& r, int x, int y, int w, int h) {
        int x1 = std::max(r.x + r.w, x + w), y1 = std::max(r.y + r.h, y + h);
        r.x = std::min(r.x, x);
        r.y = std::min(r.y, y);
        r.w = x1 - r.x;
        r.h = y1 - r.y;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < regions_.size(); ++i) {
            region& r = regions_[i];
            for (std::size_t j = i + 1; j < regions_.size();) {
                const region& o = regions_[j];
                if (overlap(r.x, r.y, r.w, r.h, o.x, o.y, o.w, o.h)) {
                    cover(r, o.x, o.y, o.w, o.h);
                    regions_[j] = regions_.back();
                    regions_.pop_back();
                    grew = true;
                } else {
                    ++j;
                }
            }
            for (const piece& p : next_)
                if (p.scaled && overlap(r.x, r.y, r.w, r.h, p.x, p.y, p.w, p.h) &&
                    !(p.x >= r.x && p.y >= r.y && p.x + p.w <= r.x + r.w && p.y + p.h <= r.y + r.h)) {
                    cover(r, p.x, p.y, p.w, p.h);
                    grew = true;
                }
        }
    }
    long long area = 0;
    for (const region& r : regions_) area += static_cast<long long>(r.w) * r.h;
    if (area * 2 > static_cast<long long>(stage_px_w_) * stage_px_h_) whole_ = true;
}

// Draws again, clipped to one region, everything of this frame that touches it.
void renderer::paint(const region& r) {
    SDL_Rect clip{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(r_, &clip);
    SDL_SetRenderDrawColor(r_, 12, 14, 28, 255);
    SDL_RenderFillRect(r_, &clip);
    for (const piece& p : next_) {
        if (!overlap(r.x, r.y, r.w, r.h, p.x, p.y, p.w, p.h)) continue;
        SDL_Rect dst{p.x, p.y, p.w, p.h};
        // Textures are shared by every item that shows them: alpha, shade and blending are set
        // on every copy.
        SDL_SetTextureAlphaMod(p.tex, static_cast<Uint8>(p.alpha));
        SDL_SetTextureColorMod(p.tex, static_cast<Uint8>(p.shade), static_cast<Uint8>(p.shade),
                               static_cast<Uint8>(p.shade));
        if (p.added) SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_ADD);
        SDL_RenderCopy(r_, p.tex, nullptr, &dst);
        if (p.added) SDL_SetTextureBlendMode(p.tex, SDL_BLENDMODE_BLEND);
        ++stats_.copies;
        if (p.scaled) ++stats_.scaled_copies;
    }
    SDL_RenderSetClipRect(r_, nullptr);
    stats_.pixels += static_cast<std::uint64_t>(r.w) * r.h;
}

TTF_Font* renderer::font(int px, bool outline) {
    auto key = std::make_pair(px, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(font_path_.c_str(), px);
    if (f && outline) TTF_SetFontOutline(f, std::max(1, px / 10));
    fonts_[key] = f;
    return f;
}

SDL_Texture* renderer::text_texture(const engine::item& it, int& tw, int& th) {
    int px = std::max(6, static_cast<int>(std::lround(it.style.size * scale_)));
    int wrap = static_cast<int>(std::lround(it.w * scale_));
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
    TTF_Font* fill = font(px, false);
    if (!fill) return nullptr;
    bool multi = it.text.find('\n') != std::string::npos;
    int plain_w = 0;
    TTF_SizeUTF8(fill, it.text.c_str(), &plain_w, nullptr);
    multi = multi || (wrap > 0 && plain_w > wrap);
    int wrapped_align = it.style.alignment == engine::text_style::align::center  ? TTF_WRAPPED_ALIGN_CENTER
                        : it.style.alignment == engine::text_style::align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_LEFT;
    auto render = [&](TTF_Font* f, SDL_Color c) {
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
        if (SDL_Surface* back = edge ? render(edge, SDL_Color{27, 27, 47, 255}) : nullptr) {
            int o = TTF_GetFontOutline(edge);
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
    if (tex) texts_[text_key_] = {tex, tw, th};
    return tex;
}

void renderer::present(bool turn_notice) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    const auto fit = engine::stage_fit::of(ow, oh);
    draw_surround(ow, oh, fit);
    SDL_FRect dst{static_cast<float>(fit.x), static_cast<float>(fit.y),
                  static_cast<float>(stage_w * fit.scale), static_cast<float>(stage_h * fit.scale)};
    SDL_RenderCopyF(r_, stage_, nullptr, &dst);
    if (turn_notice) draw_turn_notice(ow, oh);
    SDL_RenderPresent(r_);
}

namespace {

// The blurred copy: the stage shrunk to an eighth and then to a thirty-second, grown smoothly to a
// quarter, and that drawn large with smooth scaling, darkened. Growing it to a quarter first lets
// each band copy only the part of it that the band shows, which keeps its cost to the band's pixels.
constexpr int shrunk_w = 100, shrunk_h = 60, blurred_w = 25, blurred_h = 15, smoothed_w = 200,
              smoothed_h = 120;
constexpr Uint8 surround_dim = 110;

SDL_Texture* smooth_target(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);  // opaque copies: no blending to pay for
    }
    return t;
}

}  // namespace

// Where the window's shape leaves room beside or above and below the stage, that room shows the
// stage's own picture, blurred and dimmed, grown to cover the whole window; only the room around
// the stage is painted. Taps there reach nothing: input takes only points on the stage.
void renderer::draw_surround(int ow, int oh, const engine::stage_fit& fit) {
    const SDL_Rect stage_px{static_cast<int>(std::floor(fit.x)), static_cast<int>(std::floor(fit.y)),
                            static_cast<int>(std::ceil(stage_w * fit.scale)),
                            static_cast<int>(std::ceil(stage_h * fit.scale))};
    SDL_Rect bands[2];
    int count = 0;
    if (stage_px.x > 0) {
        bands[count++] = {0, 0, stage_px.x + 1, oh};
        bands[count++] = {stage_px.x + stage_px.w - 1, 0, ow - stage_px.x - stage_px.w + 1, oh};
    } else if (stage_px.y > 0) {
        bands[count++] = {0, 0, ow, stage_px.y + 1};
        bands[count++] = {0, stage_px.y + stage_px.h - 1, ow, oh - stage_px.y - stage_px.h + 1};
    }
    if (count == 0) return;
    if (!shrunk_) shrunk_ = smooth_target(r_, shrunk_w, shrunk_h);
    if (!blurred_) blurred_ = smooth_target(r_, blurred_w, blurred_h);
    if (!smoothed_) smoothed_ = smooth_target(r_, smoothed_w, smoothed_h);
    if (!shrunk_ || !blurred_ || !smoothed_) return;
    // Shrinking the whole stage costs as much as a busy frame's drawing; a blur needs it less often.
    blur_stale_ = ++frames_since_blur_ < blur_every;
    if (!blur_stale_) {
        frames_since_blur_ = 0;
        SDL_SetRenderTarget(r_, shrunk_);
        SDL_RenderCopy(r_, stage_, nullptr, nullptr);
        SDL_SetRenderTarget(r_, blurred_);
        SDL_RenderCopy(r_, shrunk_, nullptr, nullptr);
        SDL_SetRenderTarget(r_, smoothed_);
        SDL_SetTextureColorMod(blurred_, surround_dim, surround_dim, surround_dim);
        SDL_RenderCopy(r_, blurred_, nullptr, nullptr);
        SDL_SetRenderTarget(r_, nullptr);
    }
    // Grown to cover the window, centred: window pixels per pixel of the smoothed copy.
    const double cover =
        std::max(ow / static_cast<double>(stage_w), oh / static_cast<double>(stage_h)) * stage_w / smoothed_w;
    const double gx = (ow - smoothed_w * cover) / 2, gy = (oh - smoothed_h * cover) / 2;
    for (int i = 0; i < count; ++i) {
        const SDL_Rect& band = bands[i];
        if (band.w <= 0 || band.h <= 0) continue;
        // The part of the smoothed copy under the band, in whole pixels, drawn where it falls.
        const int sx0 = std::clamp(static_cast<int>(std::floor((band.x - gx) / cover)), 0, smoothed_w - 1);
        const int sy0 = std::clamp(static_cast<int>(std::floor((band.y - gy) / cover)), 0, smoothed_h - 1);
        const int sx1 =
            std::clamp(static_cast<int>(std::ceil((band.x + band.w - gx) / cover)), sx0 + 1, smoothed_w);
        const int sy1 =
            std::clamp(static_cast<int>(std::ceil((band.y + band.h - gy) / cover)), sy0 + 1, smoothed_h);
        const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        const SDL_FRect dst{static_cast<float>(gx + sx0 * cover), static_cast<float>(gy + sy0 * cover),
                            static_cast<float>(src.w * cover), static_cast<float>(src.h * cover)};
        SDL_RenderSetClipRect(r_, &band);
        SDL_RenderCopyF(r_, smoothed_, &src, &dst);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

// Over the whole window, the stage dimmed behind it: the notice as big as the window allows.
void renderer::draw_turn_notice(int ow, int oh) {
    const auto* decl = layout::find_picture(turn_notice_art);
    if (!decl) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 8, 10, 22, 200);
    SDL_RenderFillRect(r_, nullptr);
    // A touch screen is a phone to turn; without one it is a desktop window to widen.
    held_variant* held = rasterise(*decl, SDL_GetNumTouchDevices() > 0 ? 1 : 2);
    if (held->drawings.empty() || !held->drawings[0]) return;
    SDL_Texture* tex = held->drawings[0];
    const double s = std::min(ow * 0.92 / decl->w, oh * 0.8 / decl->h);
    SDL_FRect dst{static_cast<float>((ow - decl->w * s) / 2), static_cast<float>((oh - decl->h * s) / 2),
                  static_cast<float>(decl->w * s), static_cast<float>(decl->h * s)};
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_RenderCopyF(r_, tex, nullptr, &dst);
}

std::vector<std::uint32_t> renderer::pixels() {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(stage_px_w_) * stage_px_h_);
    SDL_SetRenderTarget(r_, stage_);
    int rc = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), stage_px_w_ * 4);
    SDL_SetRenderTarget(r_, nullptr);
    if (rc != 0) out.clear();
    return out;
}

bool renderer::save_png(const std::string& path) {
    auto px = pixels();
    if (px.empty()) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, stage_px_w_, stage_px_h_);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < stage_px_h_; ++y)
        std::memcpy(data + y * stride, px.data() + static_cast<std::size_t>(y) * stage_px_w_,
                    stage_px_w_ * 4u);
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace sdl
