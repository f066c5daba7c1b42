/*
 * Registers a screen's key and hiding handlers with the stage at most once each, and takes them
 * off when the screen removes itself.
 */
#include "shell/screen.h"

#include "shell/game_root.h"

namespace shell {

void screen::listen_for_keys() {
    if (keys_) return;
    // Held weakly, so the handler does not keep the screen alive; once it is gone, the key counts
    // as unused.
    keys_ = doc.stage.add_key_handler([self = weak_from_this()](engine::key k) {
        auto me = std::static_pointer_cast<screen>(self.lock());
        return me && me->on_stage() && me->key_down(k);
    });
}

void screen::listen_for_hiding() {
    if (hiding_) return;
    hiding_ = doc.stage.add_hidden_handler([self = weak_from_this()] {
        auto me = std::static_pointer_cast<screen>(self.lock());
        if (me && me->on_stage()) me->window_hidden();
    });
}

void screen::remove_me() {
    if (keys_) doc.stage.remove_handler(keys_);
    if (hiding_) doc.stage.remove_handler(hiding_);
    // Zero means not registered: a second call removes no handler twice.
    keys_ = hiding_ = 0;
    remove_from_parent();
}

}  // namespace shell
