// SDL backend: filled in as the device layer lands.
namespace sdl {}
