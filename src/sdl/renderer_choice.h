#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace sdl {

// The renderer that fits the machine: the GPU where there is one; where OpenGL would only run on
// a CPU rasteriser (no GPU, a virtual display), SDL's software renderer presenting straight to
// the window surface, which costs a tenth of the CPU. `chosen` says which, for the debug log.
SDL_Renderer* create_renderer(SDL_Window* window, std::string& chosen);

}  // namespace sdl
