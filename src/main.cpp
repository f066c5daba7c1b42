/*
 * Passes the command line and the switchboard to sdl::run, whose result becomes the exit code.
 */
#include "sdl/app.h"
#include "wiring/switchboard.h"

int main(int argc, char** argv) {
    return sdl::run(argc, argv, wiring::switchboard());
}
