#include "language/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "language/current.h"

namespace language {

std::string tr(const char* msgid) {
    return tr(std::string_view(msgid));
}

std::string tr(std::string_view msgid) {
    if (const catalog* c = current_catalog()) {
        if (auto found = c->find({}, msgid)) return std::string(*found);
    }
    return std::string(msgid);
}

std::string trc(const char* context, const char* msgid) {
    if (const catalog* c = current_catalog()) {
        if (auto found = c->find(context, msgid)) return std::string(*found);
    }
    return msgid;
}

std::string plural(const char* one, const char* many, double n) {
    if (const catalog* c = current_catalog()) {
        const double whole = std::isfinite(n) ? std::min(std::fabs(std::trunc(n)), 1e18) : 0;
        if (auto found = c->find_plural(one, static_cast<std::uint64_t>(whole))) return std::string(*found);
    }
    return n == 1 ? one : many;
}

namespace {

// The placeholder at `at` (just past the '%'): its argument number (0 for an unnumbered one,
// which takes the next) and its kind 's' or 'd'; the length it spans, or 0 when it is none.
struct placeholder {
    std::size_t length = 0;
    int index = 0;
    char kind = 0;
};

placeholder read_placeholder(std::string_view p, std::size_t at) {
    placeholder ph;
    std::size_t i = at;
    int index = 0;
    while (i < p.size() && p[i] >= '0' && p[i] <= '9' && index < 100) index = index * 10 + (p[i++] - '0');
    if (index > 0) {
        if (i >= p.size() || p[i] != '$') return {};
        ++i;
    } else if (i != at) {
        return {};
    }
    if (i >= p.size() || (p[i] != 's' && p[i] != 'd')) return {};
    ph.kind = p[i];
    ph.index = index;
    ph.length = i + 1 - at;
    return ph;
}

}  // namespace

std::string format(std::string_view pattern, std::initializer_list<format_arg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.size()) {
            out.push_back(pattern[i]);
            continue;
        }
        if (pattern[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        const placeholder ph = read_placeholder(pattern, i + 1);
        const std::size_t which = ph.index > 0 ? static_cast<std::size_t>(ph.index - 1) : next++;
        if (ph.length == 0 || which >= args.size()) {
            out.push_back('%');
            continue;
        }
        const format_arg& a = args.begin()[which];
        if (a.is_number())
            out += number(a.number());
        else
            out += a.text();
        i += ph.length;
    }
    return out;
}

namespace {

// "1234567" as the language groups its digits: "1.234.567", "1 234 567", or as it stands.
std::string grouped(std::string_view digits, bool negative) {
    const std::string_view sep = number_rules().group_separator;
    std::string out = negative ? "-" : "";
    const std::size_t fewest = number_rules().groups_four_digits ? 4 : 5;
    if (sep.empty() || digits.size() < fewest) return out.append(digits);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
        out.push_back(digits[i]);
    }
    return out;
}

}  // namespace

// Written as the game wrote its numbers before it spoke other languages (English still does):
// whole numbers in full, others in the fewest digits that read back as the same number.
std::string number(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == 0) return "0";
    char buf[64];
    if (v == std::trunc(v) && std::fabs(v) < 1e21) {
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(v));
        return grouped(buf, v < 0);
    }
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    std::string out = buf;
    if (const char mark = number_rules().decimal_mark; mark != '.') {
        for (char& c : out)
            if (c == '.') c = mark;
    }
    return out;
}

}  // namespace language
