#pragma once
// A save as the game writes it, with thousands of extra rows beside its values, and one page of
// its table destroyed in the middle of the file: the case where reading stops at the damage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "store/sqlite_store.h"

namespace damaged_save {

using platform::stored_value;

constexpr std::size_t page_size = 4096;  // what SQLite gives a new file here

// Which b-tree page the damage hits: a leaf in the middle of the table, the interior page above
// the leaves, or the first page (the file's header and schema).
enum class where { middle_leaf, interior, first_page };

struct save {
    std::map<std::string, stored_value> written;   // every value the save held
    std::map<std::string, stored_value> readable;  // those on pages the damage spared
    std::string damaged_bytes;                     // the file as it was left
};

inline std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// `extra` rows besides the keys a save of the game has (thereIsSave among them, sorting after
// most extra rows), written through the store and then damaged at `at`.
inline save make(const std::filesystem::path& folder, int extra = 5000, where at = where::middle_leaf) {
    save out;
    out.written["thereIsSave"] = stored_value::of_flag(true);
    out.written["gems"] = stored_value::of_number(42);
    out.written["kestle_money"] = stored_value::of_number(7);
    out.written["zombie_02_shown"] = stored_value::of_flag(false);
    char name[32];
    for (int i = 0; i < extra; ++i) {
        std::snprintf(name, sizeof name, "extra_%06d", i);
        out.written[name] = stored_value::of_number(i);
    }
    {
        store::sqlite_store s(folder, {});
        for (const auto& [key, v] : out.written) s.set(key, v);
        s.commit();
    }
    const auto file = folder / "aca.sqlite";
    std::string bytes = file_bytes(file);
    std::vector<std::size_t> leaves, interiors;
    for (std::size_t n = 2; n * page_size <= bytes.size(); ++n) {
        unsigned char type = static_cast<unsigned char>(bytes[(n - 1) * page_size]);
        if (type == 10) leaves.push_back(n);
        if (type == 2) interiors.push_back(n);
    }
    std::size_t page = at == where::first_page ? 1
                       : at == where::interior ? (interiors.empty() ? 0 : interiors.front())
                                               : (leaves.empty() ? 0 : leaves[leaves.size() / 2]);
    if (page == 0) return out;
    const std::size_t begin = (page - 1) * page_size;
    // A key whose text lies on the page was written there (no key is part of another); the first
    // page holds only the schema.
    const std::string hit(bytes, begin, page_size);
    for (const auto& [key, v] : out.written)
        if (page == 1 || hit.find(key) == std::string::npos) out.readable[key] = v;
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
              bytes.begin() + static_cast<std::ptrdiff_t>(begin + page_size), '\x5a');
    write_file_bytes(file, bytes);
    out.damaged_bytes = bytes;
    return out;
}

}  // namespace damaged_save
