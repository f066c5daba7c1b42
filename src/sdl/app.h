#pragma once

namespace shell {
struct screen_makers;
}

namespace sdl {

// The whole program: command line, device set-up, the main loop or a scripted run, showing the
// screens that `screens` makes.
int run(int argc, char** argv, const shell::screen_makers& screens);

}  // namespace sdl
