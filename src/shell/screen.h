#pragma once
#include <cstdint>
#include <string>

#include "engine/item.h"
#include "engine/json_writer.h"
#include "engine/stage.h"

namespace shell {
class game_root;
}

namespace shell {

// A full-screen screen that the root replaces through its switches.
class screen : public engine::item {
public:
    screen(game_root& d, std::string cls) : engine::item(std::move(cls)), doc(d) {}
    // Takes the screen off the display and ends its own key handling.
    virtual void remove_me();
    // What a scripted dump shows of this screen beyond the display list.
    virtual void dump_extra(engine::json_writer&) {}
    // Lets a script set one of the screen's own numbers by name; false when it has none such.
    virtual bool set_field(const std::string&, double) { return false; }
    // Whether the game, ended while this screen is shown, saves first (a key press, a closed
    // window, a stop signal, a page left in the browser all alike).
    virtual bool saves_when_game_ends() const { return false; }

protected:
    // Puts key_down on the window's key handlers; it hears keys only while the screen is shown.
    void listen_for_keys();
    // Returns true when the key is used up, so that no later handler hears it.
    virtual bool key_down(engine::key) { return false; }
    // Puts window_hidden on the window's handlers for going out of sight, while the screen is shown.
    void listen_for_hiding();
    virtual void window_hidden() {}

    game_root& doc;

private:
    std::uint64_t keys_ = 0;
    std::uint64_t hiding_ = 0;
};

}  // namespace shell
