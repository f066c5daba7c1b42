#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "sdl/renderer.h"

namespace sdl {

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

}  // namespace sdl
