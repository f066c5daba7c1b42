/*
 * Reads a compiled gettext catalog into a map and answers lookups from it. catalog::read checks
 * the tables, splits each translation into its plural forms and gives the header's rule to
 * plural_rule::parse. The rule keeps its expression as text, and form_for evaluates it again for
 * each count. The views that find and find_plural return point into the catalog's own strings, so
 * they must not outlive it.
 */
#include "language/catalog.h"

#include <cctype>

namespace language {

namespace {

// A recursive descent over the plural expression, evaluated for one n as it goes.
class plural_evaluator {
public:
    plural_evaluator(std::string_view text, std::uint64_t n) : text_(text), n_(n) {}

    // The value, or nothing when the text is no whole expression.
    std::optional<std::uint64_t> run() {
        std::uint64_t v = conditional();
        skip_space();
        // Leftover text is a failure too: "n 1" stops after the n and gives nothing.
        if (failed_ || at_ != text_.size()) return std::nullopt;
        return v;
    }

private:
    std::string_view text_;
    std::uint64_t n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;

    void skip_space() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    // Moves at_ past the token only on a match; otherwise just the spaces before it are consumed,
    // so callers can try one token after another.
    bool take(std::string_view token) {
        skip_space();
        if (text_.substr(at_, token.size()) != token) return false;
        // "<" must not swallow the start of "<=", nor "!" the start of "!=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        at_ += token.size();
        return true;
    }
    // The flag stays set while the callers unwind with a dummy 0, and run then discards the value.
    std::uint64_t fail() {
        failed_ = true;
        return 0;
    }

    std::uint64_t conditional() {
        if (++depth_ > 64) return fail();  // a hostile header cannot run the stack out
        // Both branches are read whatever the condition is, since the text must be consumed to the
        // end. For "n==1 ? 0 : n==2 ? 1 : 2" with n = 2, the inner conditional gives 1 and the
        // outer one picks it.
        std::uint64_t c = logical_or();
        if (take("?")) {
            std::uint64_t a = conditional();
            if (!take(":")) return fail();
            std::uint64_t b = conditional();
            c = c ? a : b;
        }
        --depth_;
        return c;
    }
    // The right operand is called before v is looked at. Written the other way round, the short
    // circuit would skip the call and leave its text unread.
    std::uint64_t logical_or() {
        std::uint64_t v = logical_and();
        while (take("||")) v = (logical_and() || v) ? 1 : 0;
        return v;
    }
    std::uint64_t logical_and() {
        std::uint64_t v = equality();
        while (take("&&")) v = (equality() && v) ? 1 : 0;
        return v;
    }
    std::uint64_t equality() {
        std::uint64_t v = relation();
        for (;;) {
            if (take("=="))
                v = v == relation();
            else if (take("!="))
                v = v != relation();
            else
                return v;
        }
    }
    std::uint64_t relation() {
        std::uint64_t v = additive();
        for (;;) {
            if (take("<="))
                v = v <= additive();
            else if (take(">="))
                v = v >= additive();
            else if (take("<"))
                v = v < additive();
            else if (take(">"))
                v = v > additive();
            else
                return v;
        }
    }
    // Arithmetic is unsigned and wraps: with n = 1, "n - 2" is a huge number, so "n - 2 < 3" is
    // false.
    std::uint64_t additive() {
        std::uint64_t v = multiplicative();
        for (;;) {
            if (take("+"))
                v += multiplicative();
            else if (take("-"))
                v -= multiplicative();
            else
                return v;
        }
    }
    // A zero divisor yields 0 instead of undefined behaviour, so "10 / (n - 1)" can be evaluated
    // for n = 1.
    std::uint64_t multiplicative() {
        std::uint64_t v = unary();
        for (;;) {
            if (take("*")) {
                v *= unary();
            } else if (take("/")) {
                std::uint64_t d = unary();
                v = d ? v / d : 0;
            } else if (take("%")) {
                std::uint64_t d = unary();
                v = d ? v % d : 0;
            } else {
                return v;
            }
        }
    }
    std::uint64_t unary() {
        if (take("!")) return !unary();
        if (take("(")) {
            std::uint64_t v = conditional();
            if (!take(")")) return fail();
            return v;
        }
        skip_space();
        if (at_ < text_.size() && text_[at_] == 'n') {
            ++at_;
            return n_;
        }
        if (at_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return fail();
        std::uint64_t v = 0;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
            v = v * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
        return v;
    }
};

// Returns what follows the colon, leading space included. The name must start a line and match in
// case; a missing field and one with nothing after its colon both come back empty.
std::string_view header_field(std::string_view header, std::string_view name) {
    for (std::size_t at = 0; at < header.size();) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        if (line.starts_with(name) && line.substr(name.size()).starts_with(":"))
            return line.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

// Builds the number byte by byte, so neither the host's byte order nor alignment matters. The
// caller must have checked that four bytes are there.
std::uint32_t word_at(std::string_view bytes, std::size_t at, bool swapped) {
    auto b = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return swapped ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3))
                   : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
}

// There is at least one form, even for an empty text, which gives a single empty one.
std::vector<std::string> split_forms(std::string_view s) {
    std::vector<std::string> forms;
    for (std::size_t at = 0;;) {
        std::size_t end = s.find('\0', at);
        forms.emplace_back(s.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return forms;
        at = end + 1;
    }
}

}  // namespace

std::optional<plural_rule> plural_rule::parse(std::string_view plural_forms) {
    const std::size_t np = plural_forms.find("nplurals=");
    // The search starts behind "nplurals=" (9 characters), so the expression has to follow the
    // count.
    const std::size_t pl = plural_forms.find("plural=", np == std::string_view::npos ? 0 : np + 9);
    if (np == std::string_view::npos || pl == std::string_view::npos) return std::nullopt;
    int forms = 0;
    for (std::size_t i = np + 9;
         i < plural_forms.size() && std::isdigit(static_cast<unsigned char>(plural_forms[i])); ++i)
        forms = forms * 10 + (plural_forms[i] - '0');
    std::string_view expr = plural_forms.substr(pl + 7);
    expr = expr.substr(0, expr.find(';'));
    // One trial run with n = 1 checks the syntax for all counts, because the evaluator reads the
    // same text whatever the values are.
    if (forms < 1 || forms > 6 || !plural_evaluator(expr, 1).run()) return std::nullopt;
    plural_rule r;
    r.forms_ = forms;
    r.expression_ = std::string(expr);
    return r;
}

// A form outside the range falls back to 0: with two forms and the expression "n", a count of 5
// gives form 0.
int plural_rule::form_for(std::uint64_t n) const {
    const std::uint64_t form = plural_evaluator(expression_, n).run().value_or(0);
    return form < static_cast<std::uint64_t>(forms_) ? static_cast<int>(form) : 0;
}

std::optional<catalog> catalog::read(std::string_view bytes, std::string& problem) {
    // The header fields read below are five 32-bit words, the last at offset 16.
    if (bytes.size() < 20) {
        problem = "the file is too short to be a catalog";
        return std::nullopt;
    }
    const std::uint32_t magic = word_at(bytes, 0, false);
    if (magic != 0x950412de && magic != 0xde120495) {
        problem = "the file is not a compiled catalog (no MO magic number)";
        return std::nullopt;
    }
    // The magic was read as little-endian; finding it reversed means that all other words are
    // big-endian.
    const bool swapped = magic == 0xde120495;
    // The major revision is in the upper 16 bits; 0 and 1 are accepted, with any minor one.
    if (word_at(bytes, 4, swapped) >> 16 > 1) {
        problem = "the catalog's format revision is unknown";
        return std::nullopt;
    }
    // Held in 64 bits so that the bounds checks cannot wrap: a count of 0x20000000 times 8 would
    // be 0 in 32 bits.
    const std::uint64_t count = word_at(bytes, 8, swapped);
    const std::uint64_t originals = word_at(bytes, 12, swapped), translations = word_at(bytes, 16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size()) {
        problem = "the catalog's tables run past the end of the file";
        return std::nullopt;
    }
    auto text_of = [&](std::uint64_t table, std::uint64_t i) -> std::optional<std::string_view> {
        const std::uint64_t length = word_at(bytes, table + i * 8, swapped);
        const std::uint64_t offset = word_at(bytes, table + i * 8 + 4, swapped);
        // The length leaves out the closing zero, which must itself lie within the file, hence >=
        // and not >.
        if (offset + length >= bytes.size() || bytes[offset + length] != '\0') return std::nullopt;
        return bytes.substr(offset, length);
    };
    catalog c;
    for (std::uint64_t i = 0; i < count; ++i) {
        auto original = text_of(originals, i), translation = text_of(translations, i);
        if (!original || !translation) {
            problem = "a text of the catalog runs past the end of the file";
            return std::nullopt;
        }
        // The entry with an empty original is the catalog's header. It is not stored as a text,
        // and without a Plural-Forms field the default rule stays.
        if (original->empty()) {
            std::string_view forms = header_field(*translation, "Plural-Forms");
            if (forms.empty()) continue;
            auto rule = plural_rule::parse(forms);
            if (!rule) {
                problem = "the catalog's Plural-Forms does not parse";
                return std::nullopt;
            }
            c.rule_ = *rule;
            continue;
        }
        // The key drops a counted text's plural, which lookups do not know.
        std::string key(original->substr(0, original->find('\0')));
        // "%d file\0%d files" is stored under "%d file". If a key occurs twice, the later entry
        // replaces the earlier.
        c.entries_[std::move(key)] = split_forms(*translation);
    }
    return c;
}

std::optional<std::string_view> catalog::find(std::string_view context, std::string_view msgid) const {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + msgid.size());
        key.append(context).push_back('\x04');
        key.append(msgid);
    }
    // Without a context the view is looked up directly, which the map's transparent comparison
    // allows, so no key string is built.
    auto it = context.empty() ? entries_.find(msgid) : entries_.find(key);
    if (it == entries_.end() || it->second.empty() || it->second.front().empty()) return std::nullopt;
    return std::string_view(it->second.front());
}

std::optional<std::string_view> catalog::find_plural(std::string_view one, std::uint64_t n) const {
    auto it = entries_.find(one);
    if (it == entries_.end()) return std::nullopt;
    const auto form = static_cast<std::size_t>(rule_.form_for(n));
    // A text may have fewer forms than the rule counts; form 2 of a text with two forms is
    // reported as not translated.
    if (form >= it->second.size() || it->second[form].empty()) return std::nullopt;
    return std::string_view(it->second[form]);
}

}  // namespace language
