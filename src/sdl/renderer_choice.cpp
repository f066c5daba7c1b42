#include "sdl/renderer_choice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <filesystem>
#include <string_view>

namespace sdl {

namespace {

// False only where we can tell for sure that there is no GPU: a Linux desktop without a DRM
// device. Elsewhere OpenGL is tried and asked what it runs on.
bool may_have_gpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
#else
    return true;
#endif
}

// What OpenGL runs on, when the renderer is an OpenGL one; empty otherwise.
std::string gl_renderer_name(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0) return {};
    using get_string = const GLubyte*(APIENTRY*)(GLenum);
    auto gl_get_string = reinterpret_cast<get_string>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = gl_get_string ? gl_get_string(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool runs_on_cpu(std::string_view gl_renderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SwiftShader"})
        if (gl_renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace

SDL_Renderer* create_renderer(SDL_Window* window, std::string& chosen) {
    std::string_view video = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    bool asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the player named one: take it
    std::string why = "no GPU";
    if (video != "dummy" && video != "offscreen" && (asked || may_have_gpu())) {
        SDL_Renderer* r = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (r) {
            std::string gl = gl_renderer_name(r);
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            if (asked || !runs_on_cpu(gl)) {
                chosen = std::string(info.name) + (gl.empty() ? "" : " on " + gl);
                return r;
            }
            SDL_DestroyRenderer(r);
            why = "OpenGL here is " + gl + ", on the CPU";
        } else {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    // Without this SDL would present the window surface through an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    chosen = "software, to the window surface (" + why + ")";
    return r;
}

}  // namespace sdl
