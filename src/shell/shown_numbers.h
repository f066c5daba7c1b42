#pragma once
// The profile's balances as the top bars show them, in the current language's digits ("1.234" in
// German); English's are the profile's own texts.
#include <string>

#include "language/texts.h"
#include "profile/profile.h"

namespace shell {

inline std::string experience_shown(const profile::player_profile& p) {
    return language::format("%1$d/%2$d", {static_cast<double>(p.experience), p.gem_exp_needed});
}

inline std::string energy_shown(const profile::player_profile& p) {
    return language::format("%1$d/10", {p.energy});
}

}  // namespace shell
