#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/stage_fit.h"
#include "layout/pictures.h"
#include "sdl/renderer.h"

namespace sdl {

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
