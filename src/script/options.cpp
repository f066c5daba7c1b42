#include "script/options.h"

#include <charconv>

#include "platform/web_address.h"

namespace script {

const char* const usage =
    "usage: lane-defence [--store-dir DIR] [--seed N] [--rating-url URL] [--window WxH] [--fullscreen]\n"
    "                    [--data-dir DIR] [--script FILE [--live]]\n";

const char* const option_help =
    "A lane-defence game: zombies walk along five lanes; place soldiers to hold them off.\n"
    "\n"
    "  --store-dir DIR    keep the save file aca.sqlite in DIR instead of the game's own folder\n"
    "  --seed N           seed the random numbers, so battles play the same every time\n"
    "  --rating-url URL   the game's rating page; only http and https addresses are opened\n"
    "  --window WxH       open a window of this size (1280x768 unless told)\n"
    "  --fullscreen       play full screen\n"
    "  --data-dir DIR     read the game's fonts from DIR instead of the installed data\n"
    "  --script FILE      run a script of taps and waits headless on virtual time, then exit\n"
    "  --live             with --script: play it in the real window on real time instead\n"
    "  --help             print this help and exit\n"
    "  --version          print the name and version and exit\n";

namespace {

// Sizes a desktop can show; the stage is scaled into whatever the window is.
constexpr int min_window_w = 160, min_window_h = 96;
constexpr std::size_t quote_limit = 40;

bool window_size(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos || !read_whole(v.substr(0, x), w) || !read_whole(v.substr(x + 1), h))
        return false;
    return w >= min_window_w && h >= min_window_h && w <= max_window_side && h <= max_window_side;
}

}  // namespace

std::string quote_prefix(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, quote_limit))
        out += c >= 0x20 && c != 0x7f ? static_cast<char>(c) : '?';
    return "\"" + out + (text.size() > quote_limit ? "...\"" : "\"");
}

bool parse_options(int argc, const char* const* argv, options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        bool takes_value = a == "--store-dir" || a == "--script" || a == "--data-dir" ||
                           a == "--rating-url" || a == "--seed" || a == "--window";
        if (takes_value) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            if (v.empty()) {
                error = a + " needs a value, not an empty one";
                return false;
            }
        }
        if (a == "--store-dir") {
            o.store_dir = v;
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--data-dir") {
            o.data_dir = v;
        } else if (a == "--rating-url") {
            if (!platform::is_web_address(v)) {
                error = "--rating-url needs an http or https address, not " + quote_prefix(v);
                return false;
            }
            o.rating_url = v;
        } else if (a == "--seed") {
            if (!read_whole(v, o.seed)) {
                error = "--seed needs a whole number, not " + quote_prefix(v);
                return false;
            }
            o.seeded = true;
        } else if (a == "--window") {
            if (!window_size(v, o.win_w, o.win_h)) {
                error =
                    "--window needs a size such as 1280x768 (160x96 to 16384x16384), not " + quote_prefix(v);
                return false;
            }
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--live") {
            o.live = true;
        } else if (a == "--exit-after-first-frame") {
            o.exit_after_first_frame = true;
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            error = "unknown option " + quote_prefix(a);
            return false;
        }
    }
    if (o.live && o.script.empty()) {
        error = "--live plays a script: it needs --script FILE";
        return false;
    }
    return true;
}

}  // namespace script
