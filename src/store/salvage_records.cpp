/*
 * Turns the raw bytes of a SQLite record into columns, and columns into the values of a save.
 * Decoding reads the record's header and body side by side: each varint in the header gives a
 * column's type and length, and the body pointer moves on by that length. The column checks then
 * work on the decoded row alone. Text columns are views into the payload, so the payload must
 * outlive the row.
 */
#include "store/salvage_records.h"

#include <cstring>
#include <limits>

namespace store {

using platform::stored_value;

namespace {

// Bounds the row built from damaged bytes: a header full of zeros would otherwise give one null
// column per byte.
constexpr std::size_t max_columns = 64;

}  // namespace

stored_value stored_value_of(const column& kind, const column& value) {
    const stored_value other{stored_value::kind::other, false, 0};
    if (kind.t != column::type::text) return other;
    if (kind.text == "flag") {
        if (value.t != column::type::integer || (value.integer != 0 && value.integer != 1)) return other;
        return stored_value::of_flag(value.integer == 1);
    }
    if (kind.text == "number") {
        if (value.t == column::type::null)
            return stored_value::of_number(std::numeric_limits<double>::quiet_NaN());
        if (value.t == column::type::real) return stored_value::of_number(value.real);
        if (value.t == column::type::integer)
            return stored_value::of_number(static_cast<double>(value.integer));
    }
    return other;
}

// Seven bits a byte, highest first, while the top bit is set; a ninth byte gives all eight of its
// bits, 64 in total. So 0x81 0x00 reads as 128 and returns 2. Returns 0, with `out` untouched,
// when the bytes end first.
int read_varint(const unsigned char* p, const unsigned char* end, std::uint64_t& out) {
    std::uint64_t v = 0;
    for (int i = 0; i < 9; ++i) {
        if (p + i >= end) return 0;
        if (i == 8) {
            out = v << 8 | p[i];
            return 9;
        }
        v = v << 7 | (p[i] & 0x7f);
        if ((p[i] & 0x80) == 0) {
            out = v;
            return i + 1;
        }
    }
    return 0;
}

// On false, `out` may still hold the columns decoded before the failure.
bool decode_record(std::string_view payload, std::vector<column>& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(payload.data());
    const auto* end = p + payload.size();
    std::uint64_t header_size = 0;
    int used = read_varint(p, end, header_size);
    // The header's size counts its own varint, so a smaller one cannot be real.
    if (used == 0 || header_size < static_cast<std::uint64_t>(used) || header_size > payload.size())
        return false;
    const unsigned char* type_at = p + used;
    const unsigned char* header_end = p + header_size;
    const unsigned char* body = header_end;
    while (type_at < header_end) {
        std::uint64_t serial = 0;
        int n = read_varint(type_at, header_end, serial);
        if (n == 0 || out.size() == max_columns) return false;
        type_at += n;
        column c;
        std::uint64_t size = 0;
        if (serial == 0) {
            c.t = column::type::null;
        } else if (serial <= 6 || serial == 8 || serial == 9) {
            static constexpr int int_sizes[] = {0, 1, 2, 3, 4, 6, 8};
            c.t = column::type::integer;
            size = serial <= 6 ? int_sizes[serial] : 0;
            if (size > static_cast<std::uint64_t>(end - body)) return false;
            if (serial >= 8) {
                // Types 8 and 9 are the constants 0 and 1 and take no bytes of the body.
                c.integer = serial == 9;
            } else {
                // Big-endian two's complement, sign-extended from its first byte.
                std::uint64_t v = body[0] & 0x80 ? ~std::uint64_t{0} : 0;
                // The single byte 0xfe starts from all ones and ends as -2.
                for (std::uint64_t i = 0; i < size; ++i) v = v << 8 | body[i];
                c.integer = static_cast<std::int64_t>(v);
            }
        } else if (serial == 7) {
            c.t = column::type::real;
            size = 8;
            if (size > static_cast<std::uint64_t>(end - body)) return false;
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i) bits = bits << 8 | body[i];
            std::memcpy(&c.real, &bits, sizeof bits);
        } else if (serial >= 12) {
            c.t = serial % 2 == 0 ? column::type::blob : column::type::text;
            // Type 17 is a text of (17 - 12) / 2 = 2 bytes; 13 is the empty text.
            size = (serial - 12) / 2;
            // Compared with what is left, before `body` moves, so that a huge size cannot carry
            // the pointer past the end.
            if (size > static_cast<std::uint64_t>(end - body)) return false;
            if (c.t == column::type::text)
                c.text =
                    std::string_view(reinterpret_cast<const char*>(body), static_cast<std::size_t>(size));
        } else {
            return false;  // 10 and 11 are reserved
        }
        body += size;
        out.push_back(c);
    }
    // Bytes left over mean the header does not describe this payload.
    return body == end;
}

bool shaped_like_a_row(const std::vector<column>& row) {
    if (row.size() != 3 || row[0].t != column::type::text || row[0].text.empty() ||
        row[1].t != column::type::text)
        return false;
    // Without the cast, UTF-8 bytes from 0x80 up would count as negative where char is signed, and
    // the key would be refused.
    for (char c : row[0].text)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') return false;
    const std::string_view kind = row[1].text;
    if (kind == "flag") return row[2].t == column::type::integer;
    if (kind == "number")
        return row[2].t == column::type::integer || row[2].t == column::type::real ||
               row[2].t == column::type::null;
    return kind == "other" && row[2].t == column::type::null;
}

}  // namespace store
