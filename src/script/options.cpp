/*
 * Turns the command line into an options struct and holds the usage and help texts.
 * parse_options() walks the arguments once, takes a value where the option needs one, checks it
 * and stores it; the first problem ends the walk with an error line. Outside text quoted in such a
 * line goes through quoted_up_to(), which asks shown_bytes() at each character whether to copy or
 * escape. Options stored before a failure stay stored, so use the struct only when the result is
 * true.
 */
#include "script/options.h"

#include <charconv>
#include <cstdint>

#include "language/current.h"
#include "platform/web_address.h"

namespace script {

const char* const usage =
    "usage: lane-defence [--store-dir DIR] [--seed N] [--rating-url URL] [--window WxH] [--fullscreen]\n"
    "                    [--data-dir DIR] [--lang CODE] [--script FILE [--live]]\n";

const char* const option_help =
    "A lane-defence game: zombies walk along five lanes; place soldiers to hold them off.\n"
    "\n"
    "  --store-dir DIR    keep the save file aca.sqlite in DIR instead of the game's own folder\n"
    "  --seed N           seed the random numbers, so battles play the same every time\n"
    "  --rating-url URL   the game's rating page; only http and https addresses are opened\n"
    "  --window WxH       open a window of this size (1280x768 unless told)\n"
    "  --fullscreen       play full screen\n"
    "  --data-dir DIR     read the game's fonts and catalogs from DIR instead of the installed data\n"
    "  --lang CODE        speak this language: en de fr es pt_BR it pl ru tr ja ko zh_CN (the\n"
    "                     settings' choice, else the system's, unless told; a script: English)\n"
    "  --script FILE      run a script of taps and waits headless on virtual time, then exit\n"
    "  --live             with --script: play it in the real window on real time instead\n"
    "  --help             print this help and exit\n"
    "  --version          print the name and version and exit\n";

namespace {

// Sizes a desktop can show; the stage is scaled into whatever the window is.
constexpr int min_window_w = 160, min_window_h = 96;
constexpr std::size_t quote_limit = 40;

// Splits at the first x: 1280x768 gives 1280 and 768, while 1280x768x2 fails because read_whole()
// refuses the rest, 768x2. A missing side, as in x768, fails too. w and h may already be
// overwritten when this returns false.
bool window_size(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos || !read_whole(v.substr(0, x), w) || !read_whole(v.substr(x + 1), h))
        return false;
    return w >= min_window_w && h >= min_window_h && w <= max_window_side && h <= max_window_side;
}

// How many bytes the character at `at` takes when it is well-formed UTF-8 and safe to show on a
// terminal, or 0: control characters (C0, DEL and C1) and malformed bytes are escaped.
std::size_t shown_bytes(const std::string& t, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char c = byte(at);
    // The backslash is refused although it is printable, so that quoted_up_to() doubles it and a
    // typed \x41 cannot be confused with an escaped byte.
    if (c < 0x80) return c >= 0x20 && c != 0x7f && c != '\\' ? 1 : 0;
    std::size_t n;
    std::uint32_t code, least;
    // C0 and C1 could start only overlong forms, so they end in the last branch. `least` is the
    // smallest code point accepted for the length found.
    if (c >= 0xc2 && c <= 0xdf)
        n = 2, code = c & 0x1f, least = 0xa0;  // U+0080 to U+009F are the C1 controls
    else if ((c & 0xf0) == 0xe0)
        n = 3, code = c & 0x0f, least = 0x800;
    else if (c >= 0xf0 && c <= 0xf4)
        n = 4, code = c & 0x07, least = 0x10000;
    else
        return 0;
    // Tested before the loop reads further, so a character cut off by the end of the text is
    // escaped instead of read past it.
    if (at + n > t.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(at + k) & 0xc0) != 0x80) return 0;
        // Each following byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9,
        // which is above 0xA0, so the answer is 2.
        code = code << 6 | (byte(at + k) & 0x3f);
    }
    // Overlong forms, values past the Unicode range and UTF-16 surrogates are not valid UTF-8 even
    // when their bytes have the right shape.
    if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return n;
}

// `limit` counts steps, not bytes: a whole UTF-8 character is one step and so is one escaped byte,
// so the output can be longer than `limit`. Copying whole characters keeps the cut from splitting
// one.
std::string quoted_up_to(const std::string& text, std::size_t limit) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < limit; ++shown) {
        if (std::size_t n = shown_bytes(text, at)) {
            out.append(text, at, n);
            at += n;
            continue;
        }
        static const char digits[] = "0123456789abcdef";
        // Only one byte is consumed, so the next round tries again right after it. Byte FF is
        // written as \xff, one digit from each half.
        const auto c = static_cast<unsigned char>(text[at++]);
        out += c == '\\' ? std::string("\\\\") : std::string{'\\', 'x', digits[c >> 4], digits[c & 15]};
    }
    // The dots appear only when text is left over: with a limit of 40, forty ASCII letters are
    // quoted whole and forty-one end in dots.
    return "\"" + out + (at < text.size() ? "...\"" : "\"");
}

}  // namespace

std::string quote_prefix(const std::string& text) {
    return quoted_up_to(text, quote_limit);
}

std::string quoted(const std::string& text) {
    // Each step consumes at least one byte, so the byte count is a limit that never cuts.
    return quoted_up_to(text, text.size());
}

bool parse_options(int argc, const char* const* argv, options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        bool takes_value = a == "--store-dir" || a == "--script" || a == "--data-dir" ||
                           a == "--rating-url" || a == "--seed" || a == "--window" || a == "--lang";
        if (takes_value) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The value is taken
            // even if it looks like one: --script --live makes --live the script's file name.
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
            // The seed is unsigned, so -1 is refused, as are 5x and numbers beyond 64 bits.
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
        } else if (a == "--lang") {
            if (!language::find_known(v)) {
                error = "--lang needs one of en de fr es pt_BR it pl ru tr ja ko zh_CN, not " + quote_prefix(v);
                return false;
            }
            o.language = v;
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
    // Tested after the loop so that --live may stand before --script on the command line.
    if (o.live && o.script.empty()) {
        error = "--live plays a script: it needs --script FILE";
        return false;
    }
    return true;
}

}  // namespace script
