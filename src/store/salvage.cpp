// A reader of the SQLite file format (https://www.sqlite.org/fileformat2.html), just wide enough
// to find the rows of one table on whatever pages of a damaged file are still whole. Every offset,
// length and page number comes from the file and is checked before it is used.
#include "store/salvage.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "store/salvage_records.h"

namespace store {

namespace fs = std::filesystem;
using platform::stored_value;

namespace {

constexpr char file_magic[] = "SQLite format 3";
constexpr std::size_t file_header_size = 100;

// Page types of the b-trees.
constexpr unsigned char index_interior = 2, table_interior = 5, index_leaf = 10, table_leaf = 13;

bool is_index_page(unsigned char type) {
    return type == index_interior || type == index_leaf;
}
bool is_table_page(unsigned char type) {
    return type == table_interior || type == table_leaf;
}

std::uint32_t read_u16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 8 | p[1];
}
std::uint32_t read_u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// The file's pages, and the cells on them.
class page_reader {
public:
    // Only a reference to the bytes is kept, so the string must outlive the reader. usable is the
    // page size less the reserved bytes at the end of each page.
    page_reader(const std::string& bytes, std::uint32_t page_size, std::uint32_t usable)
        : bytes_(bytes), page_size_(page_size), usable_(usable) {}

    // Counts whole pages only: 10000 bytes at a page size of 4096 are 2 pages, and the cut-off
    // tail is ignored.
    std::uint32_t page_count() const { return static_cast<std::uint32_t>(bytes_.size() / page_size_); }

    // Pages are numbered from 1. Zero or a number past the end gives null, which callers have to
    // test.
    const unsigned char* page(std::uint32_t n) const {
        if (n == 0 || n > page_count()) return nullptr;
        return reinterpret_cast<const unsigned char*>(bytes_.data()) + std::size_t{n - 1} * page_size_;
    }

    // The b-tree page n: its type (0 when it is none), its children and the payloads of its cells.
    // A cell that cannot be read is left out; the rest of the page still counts. The overflow pages
    // the payloads were read from are added to `overflow_pages`.
    unsigned char read(std::uint32_t n, std::vector<std::uint32_t>& children,
                       std::vector<std::string>& payloads, std::vector<std::uint32_t>& overflow_pages) const {
        // overflow_pages is not cleared here, only appended to; a caller that wants one page's
        // share clears it first.
        children.clear();
        payloads.clear();
        const unsigned char* p = page(n);
        if (p == nullptr) return 0;
        const std::size_t header_at = n == 1 ? file_header_size : 0;
        const unsigned char type = p[header_at];
        if (!is_index_page(type) && !is_table_page(type)) return 0;
        const bool interior = type == index_interior || type == table_interior;
        // An interior header is 4 bytes longer because it also holds the right-most child, which
        // has no cell of its own.
        const std::size_t pointers_at = header_at + (interior ? 12 : 8);
        const std::size_t cells = read_u16(p + header_at + 3);
        // Once the pointer array is known to fit, the loop below can read each pointer without
        // another check. At 4096 usable bytes, a leaf other than page 1 has room for (4096 - 8) /
        // 2 = 2044 pointers.
        if (pointers_at + 2 * cells > usable_) return 0;
        if (interior) children.push_back(read_u32(p + header_at + 8));
        const unsigned char* end = p + usable_;
        for (std::size_t i = 0; i < cells; ++i) {
            std::size_t at = read_u16(p + pointers_at + 2 * i);
            // Offsets count from the start of the page, even on page 1. One that lands in the
            // headers, the pointer array or the reserved tail costs this cell only.
            if (at < pointers_at + 2 * cells || at >= usable_) continue;
            const unsigned char* cell = p + at;
            if (interior) {
                if (end - cell < 4) continue;
                children.push_back(read_u32(cell));
                cell += 4;
                // Interior cells of a table tree hold just a child and a rowid, but those of an
                // index tree carry a record as well, which would be lost if they were skipped too.
                if (type == table_interior) continue;
            }
            std::uint64_t size = 0, rowid = 0;
            int used = read_varint(cell, end, size);
            if (used == 0) continue;
            cell += used;
            // Only table leaves put a rowid between the size and the payload; it is read just to
            // step over it.
            if (type == table_leaf) {
                used = read_varint(cell, end, rowid);
                if (used == 0) continue;
                cell += used;
            }
            std::optional<std::string> payload = read_payload(type, cell, end, size, overflow_pages);
            if (payload) payloads.push_back(std::move(*payload));
        }
        return type;
    }

private:
    std::optional<std::string> read_payload(unsigned char type, const unsigned char* cell,
                                            const unsigned char* end, std::uint64_t size,
                                            std::vector<std::uint32_t>& overflow_pages) const {
        if (size > bytes_.size()) return std::nullopt;  // more than the whole file holds
        const std::uint64_t u = usable_;
        // SQLite's split between page and overflow. With u = 4096, a table leaf keeps up to 4061
        // bytes and an index page up to 1002, with 489 as the least. A table payload of 5000 keeps
        // 489 + 4511 % 4092 = 908 bytes, and the other 4092 fill exactly one overflow page.
        const std::uint64_t most_local = type == table_leaf ? u - 35 : (u - 12) * 64 / 255 - 23;
        const std::uint64_t least_local = (u - 12) * 32 / 255 - 23;
        std::uint64_t local = size;
        if (size > most_local) {
            local = least_local + (size - least_local) % (u - 4);
            if (local > most_local) local = least_local;
        }
        const bool overflows = local < size;
        // A payload that overflows is followed by the 4-byte number of its first overflow page,
        // which has to fit as well before it is read.
        if (local + (overflows ? 4 : 0) > static_cast<std::uint64_t>(end - cell)) return std::nullopt;
        std::string out(reinterpret_cast<const char*>(cell), static_cast<std::size_t>(local));
        if (!overflows) return out;
        std::uint32_t next = read_u32(cell + local);
        std::vector<std::uint32_t> chain;
        // Each round adds at least one byte, so a chain that loops back on itself still ends, at
        // the latest when size is reached.
        while (out.size() < size) {
            const unsigned char* p = page(next);
            if (p == nullptr || chain.size() > page_count()) return std::nullopt;
            chain.push_back(next);
            std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(size - out.size(), u - 4));
            out.append(reinterpret_cast<const char*>(p + 4), take);
            next = read_u32(p);
        }
        // Reported only for a payload read in full, so the pages of a broken chain stay open to
        // the final sweep in run.
        overflow_pages.insert(overflow_pages.end(), chain.begin(), chain.end());
        return out;
    }

    const std::string& bytes_;
    std::uint32_t page_size_;
    std::uint32_t usable_;
};

class salvager {
public:
    salvager(const std::string& bytes, std::uint32_t page_size, std::uint32_t usable)
        : pages_(bytes, page_size, usable),
          owned_(std::size_t{pages_.page_count()} + 1, false),
          usable_(usable) {}

    value_map run(std::uint32_t free_list_trunk) {
        value_map found;
        std::uint32_t entries_root = 0;
        bool entries_are_index = true;
        std::vector<std::uint32_t> other_roots;
        // The schema: every tree's root, and which of them is the table of values.
        walk(1, [&](const std::vector<column>& row) {
            if (row.size() < 5 || row[0].t != column::type::text || row[1].t != column::type::text ||
                row[3].t != column::type::integer || row[3].integer <= 0 ||
                row[3].integer > std::numeric_limits<std::uint32_t>::max())
                return;
            auto root = static_cast<std::uint32_t>(row[3].integer);
            if (row[0].text == "table" && row[1].text == "entries" && entries_root == 0) {
                entries_root = root;
                entries_are_index = row[4].t == column::type::text &&
                                    row[4].text.find("WITHOUT ROWID") != std::string_view::npos;
            } else {
                other_roots.push_back(root);
            }
        });
        // The table of values first, so that a page another damaged tree points at still counts
        // as its own.
        if (entries_root != 0)
            walk(entries_root, [&](const std::vector<column>& row) {
                if (row.empty() || row[0].t != column::type::text) return;
                found.insert_or_assign(std::string(row[0].text), value_of(row));
            });
        for (std::uint32_t root : other_roots) walk(root, [](const std::vector<column>&) {});
        mark_free_list(free_list_trunk);

        // Pages no tree reaches: whatever on them has the shape of a row of values. A page whose
        // header or cell list is unreadable (a zeroed sector at its start, say) is scanned byte by
        // byte for such rows; what the scan finds never stands over a row read from its cell.
        std::vector<std::uint32_t> children, overflow;
        std::vector<std::string> payloads;
        std::vector<column> row;
        scan_results scanned;
        for (std::uint32_t n = 1; n <= pages_.page_count(); ++n) {
            if (owned_[n]) continue;
            unsigned char type = pages_.read(n, children, payloads, overflow);
            if (type == 0) scan(n, entries_are_index, scanned);
            if (entries_are_index ? !is_index_page(type) : !is_table_page(type)) continue;
            for (const std::string& payload : payloads) {
                if (!decode_record(payload, row) || row.size() != 3 || row[0].t != column::type::text ||
                    row[1].t != column::type::text)
                    continue;
                found.emplace(std::string(row[0].text), value_of(row));
            }
        }
        // Two scanned copies that disagree tell nothing: the value is unreadable.
        for (auto& [key, copy] : scanned)
            if (!copy.disagrees) found.emplace(key, copy.value);
        return found;
    }

private:
    struct scanned_copy {
        stored_value value;
        bool disagrees = false;
    };
    using scan_results = std::map<std::string, scanned_copy, std::less<>>;

    // Every place on page n where a cell of the table's kind could start and a row of the game's
    // shape follows, read whole within the page (a row that overflows the page is not found).
    void scan(std::uint32_t n, bool index_cells, scan_results& out) const {
        const unsigned char* p = pages_.page(n);
        if (p == nullptr) return;
        const unsigned char* end = p + usable_;
        std::vector<column> row;
        for (const unsigned char* at = p + (n == 1 ? file_header_size : 0); at < end; ++at) {
            std::uint64_t size = 0, rowid = 0;
            int used = read_varint(at, end, size);
            if (used == 0) continue;
            const unsigned char* record = at + used;
            if (!index_cells) {
                int rowid_bytes = read_varint(record, end, rowid);
                if (rowid_bytes == 0) continue;
                record += rowid_bytes;
            }
            if (size < 4 || size > static_cast<std::uint64_t>(end - record)) continue;
            const std::string_view payload(reinterpret_cast<const char*>(record),
                                           static_cast<std::size_t>(size));
            if (!decode_record(payload, row) || !shaped_like_a_row(row)) continue;
            const stored_value value = value_of(row);
            auto [it, added] = out.try_emplace(std::string(row[0].text), scanned_copy{value});
            if (!added && !same(it->second.value, value)) it->second.disagrees = true;
            at = record + size - 1;  // past this row: no row starts inside another
        }
    }

    static bool same(const stored_value& a, const stored_value& b) {
        if (a.k != b.k) return false;
        if (a.k == stored_value::kind::flag) return a.flag == b.flag;
        if (a.k == stored_value::kind::number)
            return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
        return true;
    }

    // Column 0 is the key. A missing column is passed as null, so a row without a kind becomes
    // other.
    static stored_value value_of(const std::vector<column>& row) {
        const column none;
        return stored_value_of(row.size() > 1 ? row[1] : none, row.size() > 2 ? row[2] : none);
    }

    // Every page of the tree at root that can be reached, each once, and the records on them.
    template <typename on_row>
    void walk(std::uint32_t root, on_row&& each) {
        // An explicit stack instead of recursion, so a long chain of damaged child pointers cannot
        // exhaust the call stack.
        std::vector<std::uint32_t> pending{root}, children, overflow;
        // The texts in row point into these strings, which the next page replaces; each has to
        // copy what it keeps.
        std::vector<std::string> payloads;
        std::vector<column> row;
        const unsigned char* root_page = pages_.page(root);
        if (root_page == nullptr) return;
        const unsigned char family = root_page[root == 1 ? file_header_size : 0];
        while (!pending.empty()) {
            std::uint32_t n = pending.back();
            pending.pop_back();
            if (n == 0 || n > pages_.page_count() || owned_[n]) continue;
            // read only appends, so without this the overflow pages of a page rejected below would
            // be marked as owned along with the next one's.
            overflow.clear();
            unsigned char type = pages_.read(n, children, payloads, overflow);
            // A page of another kind than its root is not part of this tree.
            if (type == 0 || is_index_page(type) != is_index_page(family)) continue;
            // Marked before its children are taken up, so a child that points back at this page is
            // skipped and a cycle ends.
            owned_[n] = true;
            for (std::uint32_t o : overflow) owned_[o] = true;
            pending.insert(pending.end(), children.begin(), children.end());
            for (const std::string& payload : payloads)
                if (decode_record(payload, row)) each(row);
        }
    }

    void mark_free_list(std::uint32_t trunk) {
        for (std::uint32_t guard = 0; trunk != 0 && guard <= pages_.page_count(); ++guard) {
            const unsigned char* p = pages_.page(trunk);
            // A trunk that is already owned means the list has looped or runs into a tree, so the
            // rest of it is not followed.
            if (p == nullptr || owned_[trunk]) return;
            owned_[trunk] = true;
            // A trunk page holds the next trunk at byte 0, the leaf count at 4 and the leaves from
            // 8. The count is not relied on alone: at 4096 usable bytes the loop stops after (4096
            // - 8) / 4 = 1022 leaves.
            std::size_t leaves = read_u32(p + 4);
            for (std::size_t i = 0; i < leaves && 8 + 4 * i + 4 <= usable_; ++i) {
                std::uint32_t leaf = read_u32(p + 8 + 4 * i);
                if (leaf != 0 && leaf <= pages_.page_count()) owned_[leaf] = true;
            }
            trunk = read_u32(p);
        }
    }

    page_reader pages_;
    // Indexed by page number, with slot 0 unused, hence one element more than there are pages.
    std::vector<bool> owned_;
    std::size_t usable_;
};

std::optional<std::string> read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

value_map salvage_values(const fs::path& file) {
    std::optional<std::string> bytes = read_whole(file);
    // 512 is the smallest page size of the format, and it also keeps the header reads below within
    // the bytes.
    if (!bytes || bytes->size() < 512) return {};
    const auto* header = reinterpret_cast<const unsigned char*>(bytes->data());
    // Each try gets its own salvager, so pages marked under one page size do not count under
    // another.
    auto salvage = [&](std::uint32_t page_size, std::uint32_t reserved, std::uint32_t trunk) {
        return salvager(*bytes, page_size, page_size - reserved).run(trunk);
    };
    if (std::memcmp(header, file_magic, sizeof file_magic) == 0) {
        std::uint32_t page_size = read_u16(header + 16);
        // 65536 does not fit in the two-byte field, so the format stores it as 1.
        if (page_size == 1) page_size = 65536;
        std::uint32_t reserved = header[20];
        std::uint32_t encoding = read_u32(header + 56);
        // Texts in UTF-16 are not read: the game never writes such a file.
        bool utf8 = encoding <= 1;
        // The mask test accepts powers of two only: 4096 & 4095 is 0, 5000 & 4999 is not. At least
        // 480 usable bytes keep the unsigned subtractions in read_payload from wrapping; a
        // 512-byte page may thus reserve at most 32.
        bool sized = page_size >= 512 && page_size <= 65536 && (page_size & (page_size - 1)) == 0 &&
                     page_size - reserved >= 480;
        if (sized && utf8) return salvage(page_size, reserved, read_u32(header + 32));
        // An intact magic with an impossible page size goes on to the trials below, but another
        // text encoding ends here, since no page size would make its texts readable.
        if (!utf8) return {};
    }
    // The header is gone: each page size the format allows, and the one that finds the most rows.
    value_map best;
    for (std::uint32_t page_size = 512; page_size <= 65536; page_size *= 2) {
        value_map found = salvage(page_size, 0, 0);
        // Only a larger result replaces the best, so on a tie the smaller page size stays.
        if (found.size() > best.size()) best = std::move(found);
    }
    return best;
}

}  // namespace store
