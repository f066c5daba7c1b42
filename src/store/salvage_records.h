#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "store/salvage.h"

// The records of the SQLite file format as the salvage reads them, and the shape of the game's
// rows among them.
namespace store {

// SQLite's variable-length integer at p, not reading past end. Returns the bytes it takes, 0 when
// it runs off the end.
int read_varint(const unsigned char* p, const unsigned char* end, std::uint64_t& out);

// The columns of one record, which must fill `payload` exactly; texts point into `payload`, which
// must outlive them.
bool decode_record(std::string_view payload, std::vector<column>& out);

// A record as the game writes its rows: a key of text without control bytes, a kind the game
// writes, a value of a column type that kind holds.
bool shaped_like_a_row(const std::vector<column>& row);

}  // namespace store
