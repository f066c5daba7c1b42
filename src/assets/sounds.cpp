/*
 * Holds an empty list of names and returns an empty sound for whatever name is asked.
 */
#include "assets/sounds.h"

namespace assets {

const std::vector<std::string>& sound_names() {
    static const std::vector<std::string> none;
    return none;
}

pcm_sound synthesize(const std::string&) { return {}; }

}  // namespace assets
