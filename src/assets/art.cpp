#include "assets/art.h"

namespace assets {

void draw_picture(cairo_t*, const std::string&, int, int, double, double) {}

}  // namespace assets
