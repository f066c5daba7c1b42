#pragma once

namespace sdl {

// The whole program: command line, device set-up, the main loop or a scripted run.
int run(int argc, char** argv);

}  // namespace sdl
