/*
 * Compares the scheme without regard to case, then checks the characters and the start of the host
 * in the address as given.
 */
#pragma once
#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

// Only plain web addresses may reach the system browser.
inline bool is_web_address(const std::string& address) {
    std::string lower(address.size(), ' ');
    std::transform(address.begin(), address.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    bool plain = std::all_of(address.begin(), address.end(),
                             [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    // Without "://" the sum wraps round to 2, but scheme is then false and decides first.
    auto host_at = address.find("://") + 3;
    return scheme && plain && address.size() > host_at && address[host_at] != '/';
}

}  // namespace platform
