#include "sdl/app.h"

int main(int argc, char** argv) {
    return sdl::run(argc, argv);
}
