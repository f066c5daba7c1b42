#pragma once
#include <string_view>
#include <vector>

namespace layout {

// One picture of the game: its art id, the box it fills, and how many variants (from 1) and
// animation frames per variant (from 0) it has. The asset library draws exactly these.
struct picture_decl {
    std::string_view art;
    double w, h;
    int variants = 1;
    int frames = 1;
    // How many distinct drawings share those frames (0: one per frame). A 24-frame walk drawn
    // 8 times shows each drawing for three display ticks and costs a third of the start-up.
    int drawn = 0;
    int drawings() const { return drawn > 0 && drawn < frames ? drawn : frames; }
    int drawing_of(int frame) const { return frame * drawings() / frames; }
    // The first animation frame a drawing stands for: what the art is asked to draw.
    int first_frame_of(int drawing) const { return (drawing * frames + drawings() - 1) / drawings(); }
    // The lowest variant number: 1, or 0 for a picture whose variant counts from nothing (a level bar).
    int first = 1;
};

const std::vector<picture_decl>& all_pictures();
const picture_decl* find_picture(std::string_view art);

}  // namespace layout
