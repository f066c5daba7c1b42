#pragma once
// Where a line of text may break. Chinese and Japanese are written without spaces between words:
// a line may break between any two of their characters (ideographs, kana, full-width marks), but
// not before a closing mark (。、」!). Every other script breaks at spaces only.
#include <string>
#include <string_view>
#include <vector>

namespace language {

// The character at `at` and its length in bytes; a byte that starts no UTF-8 character is one.
char32_t letter_at(std::string_view s, std::size_t at, std::size_t& length);

// Whether `text` holds a character a line may break after without a space.
bool has_breakable_letters(std::string_view text);

// A word (no spaces) cut where a line may break inside it: itself for a word of letters, each
// Chinese or Japanese character on its own (with the closing marks after it) for those.
std::vector<std::string> word_pieces(std::string_view word);

}  // namespace language
