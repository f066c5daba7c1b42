#pragma once
// A compiled gettext catalog (an MO file), read from its bytes: the web and Windows builds have
// no libintl, and each platform hands over the file its own way (read from disk, fetched).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace language {

// The rule of a catalog's "Plural-Forms: nplurals=N; plural=EXPR;" header: which of its N forms a
// count takes. EXPR is C's expression grammar over n (?:, ||, &&, comparisons, + - * / %, !).
class plural_rule {
public:
    // English's rule (two forms, n != 1) for a catalog without the header.
    plural_rule() = default;
    // The rule of a header line, or nothing when it does not parse.
    static std::optional<plural_rule> parse(std::string_view plural_forms);
    int forms() const { return forms_; }
    // The form for n, always within 0 .. forms()-1.
    int form_for(std::uint64_t n) const;

private:
    int forms_ = 2;
    std::string expression_ = "n != 1";
};

class catalog {
public:
    // The catalog in `bytes`, or nothing with what is wrong in `problem`: a wrong magic number, a
    // table or a text past the end, a text without its closing zero, a header that does not parse.
    static std::optional<catalog> read(std::string_view bytes, std::string& problem);

    // The translation of msgid (in context, empty for none), or nothing when the catalog has none
    // or leaves it empty.
    std::optional<std::string_view> find(std::string_view context, std::string_view msgid) const;
    // The translated form for n of the counted text whose English singular is `one`.
    std::optional<std::string_view> find_plural(std::string_view one, std::uint64_t n) const;
    std::size_t size() const { return entries_.size(); }

private:
    // key: context, '\x04', msgid (gettext's own way of joining them); value: the forms, split.
    std::map<std::string, std::vector<std::string>, std::less<>> entries_;
    plural_rule rule_;
};

}  // namespace language
