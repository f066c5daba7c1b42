#include "sdl/renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/art_raster.h"
#include "layout/pictures.h"
#include "sdl/window_fit.h"

namespace sdl {

namespace {

// cairo hands out premultiplied pixels; SDL's plain blending wants straight alpha.
void unpremultiply(unsigned char* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* px = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = px[x];
            std::uint32_t a = p >> 24;
            if (a == 0 || a == 255) continue;
            std::uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a,
                          b = (p & 0xff) * 255 / a;
            px[x] = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
}

SDL_Color color_of(std::uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

}  // namespace

renderer::renderer(SDL_Renderer* r, double scale, std::string font_path)
    : r_(r), scale_(scale), font_path_(std::move(font_path)) {
    stage_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                               static_cast<int>(std::lround(stage_w * scale_)),
                               static_cast<int>(std::lround(stage_h * scale_)));
}

renderer::~renderer() {
    for (auto& [key, held] : variants_)
        for (SDL_Texture* t : held.drawings)
            if (t) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (stage_) SDL_DestroyTexture(stage_);
}

renderer::held_variant* renderer::rasterise(const layout::picture_decl& decl, int variant) {
    variant = std::clamp(variant, decl.first, decl.variants);
    auto [at, fresh] = variants_.try_emplace({decl.art, variant});
    held_variant& held = at->second;
    held.last_drawn = frame_;
    if (!fresh) return &held;
    for (int d = 0; d < decl.drawings(); ++d) {
        cairo_surface_t* surface = assets::rasterise_picture(decl, variant, decl.first_frame_of(d), scale_);
        int pw = cairo_image_surface_get_width(surface), ph = cairo_image_surface_get_height(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        unpremultiply(data, pw, ph, stride);
        SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pw, ph);
        if (t) {
            SDL_UpdateTexture(t, nullptr, data, stride);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        held.drawings.push_back(t);
        cairo_surface_destroy(surface);
    }
    return &held;
}

void renderer::let_go_of_unused() {
    std::erase_if(variants_, [this](auto& entry) {
        if (frame_ - entry.second.last_drawn <= unused_frames_kept) return false;
        for (SDL_Texture* t : entry.second.drawings)
            if (t) SDL_DestroyTexture(t);
        return true;
    });
}

SDL_Texture* renderer::picture_texture(const engine::item& it) {
    const auto* decl = layout::find_picture(it.pic.art);
    if (!decl) return nullptr;
    held_variant* held = rasterise(*decl, it.pic.variant);
    int drawing = decl->drawing_of(std::clamp(it.pic.frame, 0, decl->frames - 1));
    return drawing < static_cast<int>(held->drawings.size()) ? held->drawings[drawing] : nullptr;
}

void renderer::draw(const engine::item& stage) {
    if (++frame_ % unused_frames_kept == 0) let_go_of_unused();
    SDL_SetRenderTarget(r_, stage_);
    SDL_SetRenderDrawColor(r_, 12, 14, 28, 255);
    SDL_RenderClear(r_);
    for (auto& c : stage.children()) draw_item(*c, 0, 0, {});
    SDL_SetRenderTarget(r_, nullptr);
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

void renderer::draw_item(const engine::item& it, double ox, double oy, look outer) {
    if (!it.visible) return;
    const look l = look_of(it, outer);
    if (l.alpha <= 0.003) return;
    double x = ox + it.x, y = oy + it.y;
    if (!it.pic.art.empty()) {
        if (SDL_Texture* tex = picture_texture(it)) {
            SDL_FRect dst{static_cast<float>((x + it.box_x) * scale_),
                          static_cast<float>((y + it.box_y + l.sink) * scale_),
                          static_cast<float>(it.w * scale_), static_cast<float>(it.h * scale_)};
            copy(tex, dst, l);
        }
    }
    if (it.is_text && !it.text.empty()) draw_text(it, x, y + l.sink, l);
    for (auto& c : it.children()) draw_item(*c, x, y, l);
}

// Textures are shared by every item that shows them, so alpha and shade are set on every copy.
void renderer::copy(SDL_Texture* tex, const SDL_FRect& dst, const look& l) {
    const auto shade = static_cast<Uint8>(std::lround(std::clamp(l.shade, 0.0, 1.0) * 255));
    SDL_SetTextureColorMod(tex, shade, shade, shade);
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(l.alpha * 255)));
    SDL_RenderCopyF(r_, tex, nullptr, &dst);
    if (l.flash > 0) {
        // The same picture added on top washes it towards white inside its own outline.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(tex,
                               static_cast<Uint8>(std::lround(l.alpha * l.flash * flash_strength * 255)));
        SDL_RenderCopyF(r_, tex, nullptr, &dst);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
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
    std::string key = it.text + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(it.style.color) +
                      '\x1f' + std::to_string(wrap) + (it.style.outline ? "o" : "") +
                      std::to_string(static_cast<int>(it.style.alignment));
    if (auto found = texts_.find(key); found != texts_.end()) {
        tw = found->second.w;
        th = found->second.h;
        return found->second.tex;
    }
    if (texts_.size() > 600) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
        texts_.clear();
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
    if (tex) texts_[key] = {tex, tw, th};
    return tex;
}

void renderer::draw_text(const engine::item& it, double x, double y, const look& l) {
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
    SDL_FRect dst{static_cast<float>(std::round(dx)), static_cast<float>(std::round(dy)),
                  static_cast<float>(tw), static_cast<float>(th)};
    copy(tex, dst, {l.alpha, 0, l.shade, 0});
}

void renderer::present(bool turn_notice) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    const auto fit = stage_fit::of(ow, oh);
    SDL_FRect dst{static_cast<float>(fit.x), static_cast<float>(fit.y),
                  static_cast<float>(stage_w * fit.scale), static_cast<float>(stage_h * fit.scale)};
    SDL_RenderCopyF(r_, stage_, nullptr, &dst);
    if (turn_notice) draw_turn_notice(ow, oh);
    SDL_RenderPresent(r_);
}

// Over the whole window, the stage dimmed behind it: the notice as wide as the window allows.
void renderer::draw_turn_notice(int ow, int oh) {
    const auto* decl = layout::find_picture(turn_notice_art);
    if (!decl) return;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 8, 10, 22, 200);
    SDL_RenderFillRect(r_, nullptr);
    held_variant* held = rasterise(*decl, 1);
    if (held->drawings.empty() || !held->drawings[0]) return;
    const double s = std::min(ow * 0.92 / decl->w, oh * 0.8 / decl->h);
    SDL_FRect dst{static_cast<float>((ow - decl->w * s) / 2), static_cast<float>((oh - decl->h * s) / 2),
                  static_cast<float>(decl->w * s), static_cast<float>(decl->h * s)};
    copy(held->drawings[0], dst, {});
}

bool renderer::save_png(const std::string& path) {
    int w = 0, h = 0;
    SDL_QueryTexture(stage_, nullptr, nullptr, &w, &h);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    SDL_SetRenderTarget(r_, stage_);
    int rc =
        SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(surface),
                             cairo_image_surface_get_stride(surface));
    SDL_SetRenderTarget(r_, nullptr);
    cairo_surface_mark_dirty(surface);
    bool ok = rc == 0 && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace sdl
