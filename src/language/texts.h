#pragma once
// The words a player reads, in the language the player chose. Every text the game shows goes
// through one of these calls, whose names scripts/po-template hands to xgettext as keywords, so
// the catalog template po/lane-defence.pot holds every text the sources show:
//   tr("Play")                          a text as it stands
//   trc("button", "Next")               the same, with a context where one English word needs
//                                        two translations
//   trf("Quest %1$d", n)                a format: placeholders %1$s (a text) and %1$d (a number,
//                                        written as the language writes numbers), numbered so
//                                        that a translation may put them in any order
//   trn("%1$d gem", "%1$d gems", n, n)  a counted text: the form the language's plural rule
//                                        picks for n, then formatted with the arguments after n
//   N_("Rifleman")                      marks a text in a table for the catalog; the code that
//                                        shows it passes it through tr()
// English is the source: with no catalog every call gives its English text back unchanged.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace language {

// One value for a placeholder: a text or a whole number.
class format_arg {
public:
    format_arg(std::string_view t) : text_(t) {}
    format_arg(const std::string& t) : text_(t) {}
    format_arg(const char* t) : text_(t) {}
    // Whole numbers and the doubles the profile keeps its balances in alike.
    template <class N>
    requires std::is_arithmetic_v<N> format_arg(N n) : number_(static_cast<double>(n)), is_number_(true) {}

    bool is_number() const { return is_number_; }
    double number() const { return number_; }
    std::string_view text() const { return text_; }

private:
    std::string_view text_;
    double number_ = 0;
    bool is_number_ = false;
};

std::string tr(const char* msgid);
std::string tr(std::string_view msgid);
std::string trc(const char* context, const char* msgid);
// Fills %1$s / %1$d (and unnumbered %s / %d, %%) from args; a number goes through number().
// A placeholder with no argument stays as written, so a faulty translation shows, never crashes.
std::string format(std::string_view pattern, std::initializer_list<format_arg> args);
// The form of (one, many) the current language uses for the count n (the profile's balances are
// doubles; one that is no whole number counts as its whole part, one that is no number as 0).
std::string plural(const char* one, const char* many, double n);
// A number as the current language writes it: English "1234" and "0.5", German "1.234" and "0,5".
std::string number(double n);

template <class... A>
std::string trf(const char* msgid, const A&... args) {
    return format(tr(msgid), {format_arg(args)...});
}
template <class... A>
std::string trcf(const char* context, const char* msgid, const A&... args) {
    return format(trc(context, msgid), {format_arg(args)...});
}
template <class... A>
std::string trn(const char* one, const char* many, double n, const A&... args) {
    return format(plural(one, many, n), {format_arg(args)...});
}

// Marks a text for the catalog where it cannot be translated yet (a table filled before any
// language is chosen); it is passed through tr() where it is shown.
constexpr const char* N_(const char* msgid) {
    return msgid;
}

}  // namespace language
