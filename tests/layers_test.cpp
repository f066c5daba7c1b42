// The layers of ARCHITECTURE.md, held against the code: the table in the document is the rule,
// so the two cannot drift apart. Each row is a room (a folder under src/, or one file) with the
// rooms it may use and the third-party libraries whose headers it may include. Every #include
// under src/ is resolved as the compiler resolves it (beside the file first, then from src/,
// `../` and all) and must land in the file's own room or one its row allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the table. Whether `path` ends in a slash decides how the row is matched and how it
// is named, so the slash has to survive parsing.
struct layer {
    std::string path;                    // "src/engine/" for a folder, "src/main.cpp" for a single file
    std::vector<std::string> may_use;    // rooms by name: "engine", "main.cpp"
    std::vector<std::string> libraries;  // "SDL", "cairo", ...

    // The slash keeps sibling names apart: "src/engine/" holds "src/engine/item.h" but would not
    // hold "src/engine_old/item.h". Without a slash the whole path has to be equal.
    bool holds(const std::string& file) const {
        return path.ends_with('/') ? file.starts_with(path) : file == path;
    }
    // "engine" for src/engine/, "main.cpp" for src/main.cpp: how rows name each other.
    std::string name() const {
        // Drops the four characters of "src/", so a path has to begin with that prefix:
        // "src/engine/" becomes "engine/" and then "engine".
        std::string n = path.substr(4);
        if (n.ends_with('/')) n.pop_back();
        return n;
    }
    // A room does not list itself, so this is false for a room's own name; breaks_in lets a file's
    // own room through before asking.
    bool uses(const std::string& room) const { return std::ranges::count(may_use, room) > 0; }
    bool knows(const std::string& library) const { return std::ranges::count(libraries, library) > 0; }
};

// The third-party libraries the table may name, and how their headers are spelt.
struct library {
    // Has to equal the spelling in the table's third-party column, case included, because
    // faults_of and layer::knows compare whole strings.
    const char* name;
    std::function<bool(const std::string&)> owns;  // the header as written between < >
};
// breaks_in takes the first entry that owns a header, so the prefixes must not overlap. A prefix
// covers a family: <SDL_ttf.h> counts as SDL and <cairo-ft.h> as cairo.
const library libraries[] = {
    {"SDL", [](const std::string& h) { return h.starts_with("SDL"); }},
    {"cairo", [](const std::string& h) { return h.starts_with("cairo"); }},
    {"SQLite", [](const std::string& h) { return h.starts_with("sqlite3"); }},
    {"FreeType",
     [](const std::string& h) { return h.starts_with("ft2build") || h.starts_with("freetype/"); }},
    {"emscripten", [](const std::string& h) { return h.starts_with("emscripten"); }},
};
// The operating system's own C headers that the game uses; any other <name.h> is a library the
// table does not know.
bool system_header(const std::string& h) {
    // breaks_in asks this just for names that end in ".h" and belong to no listed library, so
    // <vector> and other headers without the suffix need no entry here.
    static const std::vector<std::string> names = {"signal.h", "unistd.h", "fcntl.h", "errno.h"};
    return std::ranges::count(names, h) > 0 || h.starts_with("sys/");
}

// Expects a row that starts with '|'. That first bar is cut off so that cell 0 is the first
// column; a closing bar adds no extra cell, since getline finds nothing after it. "| a | b |"
// gives {"a", "b"}.
std::vector<std::string> cells_of(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        // A blank cell is kept as "" instead of dropped, or the cells after it would slide into
        // the wrong columns. For "  engine " first is 2 and last is 7, so six characters are kept.
        auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// "engine, platform" -> {"engine", "platform"}; "nothing" and "none" are the empty list.
std::vector<std::string> list_of(const std::string& cell) {
    std::vector<std::string> names;
    std::stringstream in(cell);
    for (std::string name; std::getline(in, name, ',');) {
        // Spaces and backticks go before the comparison below, so "`engine`" and " none " are read
        // as engine and as none. An empty cell, or a gap between two commas, adds no name.
        std::erase(name, ' ');
        std::erase(name, '`');
        if (!name.empty() && name != "nothing" && name != "none") names.push_back(name);
    }
    return names;
}

// Matches part of a title, so "Third-party" finds "Third-party headers". When no title matches,
// the result is header.size(), one past the last column, and callers must check it against a row's
// length before indexing.
std::size_t column_of(const std::vector<std::string>& header, const std::string& title) {
    std::size_t at = 0;
    while (at < header.size() && header[at].find(title) == std::string::npos) ++at;
    return at;
}

// The first table after the "## Layers" heading: the room in backticks in the first column, the
// rooms it may use from "May use", its libraries from "Third-party headers".
std::vector<layer> layers_of(const std::string& markdown) {
    std::vector<layer> layers;
    std::stringstream in(markdown);
    std::string line;
    // The heading has to match the whole line exactly; tables above it are passed over along with
    // everything else.
    while (std::getline(in, line) && line != "## Layers") {
    }
    // Skips the prose under the heading and stops with the header row still in `line`, which is
    // what cells_of reads next.
    while (std::getline(in, line) && !line.starts_with('|')) {
    }
    const auto header = cells_of(line);
    const std::size_t uses = column_of(header, "May use"), knows = column_of(header, "Third-party");
    std::getline(in, line);  // the |---| line under the header
    const std::regex in_backticks("`([^`]+)`");
    // The first line that does not start with '|' ends the table, so a later table in the same
    // document is not read.
    while (std::getline(in, line) && line.starts_with('|')) {
        const auto cells = cells_of(line);
        std::smatch m;
        // A row with no backticked text in its first cell describes no room and is skipped.
        if (cells.empty() || !std::regex_search(cells[0], m, in_backticks)) continue;
        // A row may have fewer cells than the header; a column it lacks counts as an empty list,
        // meaning nothing is allowed, instead of being read out of bounds.
        layers.push_back({m[1], uses < cells.size() ? list_of(cells[uses]) : std::vector<std::string>{},
                          knows < cells.size() ? list_of(cells[knows]) : std::vector<std::string>{}});
    }
    return layers;
}

// What is wrong with the table itself: a name that is no row or no library, a room that may use
// itself round a circle.
std::vector<std::string> faults_of(const std::vector<layer>& layers) {
    std::vector<std::string> faults;
    // Points into `layers`, which must stay unchanged while the map is in use.
    std::map<std::string, const layer*> by_name;
    for (const auto& l : layers) by_name[l.name()] = &l;
    // Name faults are gathered in row order and before the circles; the last test compares the
    // whole list, so this order matters.
    for (const auto& l : layers) {
        for (const auto& u : l.may_use)
            if (!by_name.contains(u))
                faults.push_back(l.path + " may use " + u + ", which is no row of the table");
        for (const auto& k : l.libraries)
            if (std::ranges::none_of(libraries, [&](const library& lib) { return k == lib.name; }))
                faults.push_back(l.path + " knows " + k + ", which is no library the check knows");
    }
    // Depth-first from each room; a room met again on the way down closes a circle.
    std::map<std::string, int> state;  // 1 on the way down, 2 done
    // A std::function, because the lambda has to call itself by name. `trail` is passed by value
    // so that each branch extends its own copy. It starts at the room the search began from, so a
    // message can also show rooms that merely lead into the circle.
    std::function<void(const layer&, std::string)> visit = [&](const layer& l, std::string trail) {
        state[l.name()] = 1;
        trail += l.name();
        for (const auto& u : l.may_use) {
            // Unknown names were reported above. Following one would make by_name[u] insert a null
            // pointer, which the call below would dereference.
            if (!by_name.contains(u)) continue;
            // A name not seen before reads as 0 from the map. State 1 means the room is on the
            // current trail, so a room that lists itself is caught here too, as "a -> a".
            if (state[u] == 1)
                faults.push_back("the rooms use each other round a circle: " + trail + " -> " + u);
            else if (state[u] == 0)
                visit(*by_name[u], trail + " -> ");
        }
        // Marking the room done separates a shared room from a circle: if sdl uses engine and
        // assets, and assets uses engine, the second meeting with engine finds 2 and is ignored.
        state[l.name()] = 2;
    };
    // Starts from each row not yet reached, since a circle may lie among rooms that the first row
    // does not lead to.
    for (const auto& l : layers)
        if (state[l.name()] == 0) visit(l, "");
    return faults;
}

// Gives the index of the first row that holds the file, or -1 for none. If one row's folder lay
// inside another's, the one listed earlier would win.
int layer_of(const std::vector<layer>& layers, const std::string& file) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].holds(file)) return static_cast<int>(i);
    return -1;
}

// Keeps the table's order and gives "nothing" for an empty list, so the message still reads as a
// sentence.
std::string allowed_list(const layer& l) {
    std::string names;
    for (const auto& u : l.may_use) names += (names.empty() ? "" : ", ") + u;
    return names.empty() ? "nothing" : names;
}

// A path under the source tree with `.` and `..` resolved; empty when it climbs out of it.
std::string normal(const fs::path& p) {
    // Works on the text alone and does not touch the disk, so it also handles paths that name no
    // file. "src/units/../sdl/app.h" becomes "src/sdl/app.h".
    const std::string n = p.lexically_normal().generic_string();
    // A leading slash appears when the include is itself absolute, because joining an absolute
    // path replaces the base. A result such as "tests/x.h" is still returned; breaks_in turns it
    // away for lying outside src/.
    return n.starts_with("..") || n.starts_with('/') ? "" : n;
}

// What breaks the table in one file's text: each problem names the file, the include and the rule.
// `exists` tells whether a path under the source tree names a file.
template <class Exists>
std::vector<std::string> breaks_in(const std::vector<layer>& layers, const std::string& file,
                                   const std::string& text, Exists&& exists) {
    std::vector<std::string> problems;
    const int from = layer_of(layers, file);
    // With no row there is no rule to hold the includes against, so this is the one problem given
    // and the text is not read.
    if (from < 0) return {file + " is in no row of the layer table in ARCHITECTURE.md"};
    const layer& own = layers[from];
    // Group 1 is the opening < or quote, group 2 the name between the delimiters, group 3 a macro;
    // either 1 and 2 match, or 3 does. The anchor leaves out an include behind // but allows
    // spaces around the #.
    const std::regex include_line(R"(^\s*#\s*include\s*(?:([<"])([^>"]+)[>"]|([A-Za-z_][A-Za-z_0-9]*)))");
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        if (m[3].matched) {  // a header named by a macro: FreeType's FT_FREETYPE_H and the like
            // The text does not tell which header a macro stands for, so the FT_ prefix is the
            // evidence used; other macros pass unchecked.
            const std::string macro = m[3];
            if (macro.starts_with("FT_") && !own.knows("FreeType"))
                problems.push_back(file + " includes " + macro + ": " + own.path +
                                   " may not include FreeType's headers in the layer table");
            continue;
        }
        const std::string name = m[2];
        const std::string shown = file + " includes " + (m[1] == "<" ? "<" + name + ">" : "\"" + name + "\"");
        if (m[1] == "<") {
            // Libraries are tried before the ".h" test below, so that <sqlite3.h> is judged by the
            // row's list and not reported as unknown.
            const auto lib = std::ranges::find_if(libraries, [&](const library& l) { return l.owns(name); });
            if (lib != std::end(libraries)) {
                if (!own.knows(lib->name))
                    problems.push_back(shown + ": " + own.path + " may not include " + lib->name +
                                       "'s headers in the layer table");
            } else if (name.ends_with(".h") && !system_header(name)) {
                // No row can permit such a header: <png.h> is refused in every room until
                // `libraries` has an entry for it.
                problems.push_back(shown + ", a library the layer table does not name");
            }
            continue;
        }
        // As the compiler looks: beside the including file, then from src/.
        std::string target = normal(fs::path(file).parent_path() / name);
        // For "battle/level_screen.h" in src/units/enemy.cpp the first try is
        // src/units/battle/level_screen.h; if that does not exist, src/battle/level_screen.h is
        // tried.
        if (target.empty() || !exists(target)) target = normal(fs::path("src") / name);
        // The emptiness test comes first so that `exists` is not asked about an empty path. The
        // prefix test refuses a file that exists but lies outside src/, such as one under tests/.
        if (target.empty() || !target.starts_with("src/") || !exists(target)) {
            problems.push_back(shown + ", which names no file under src/");
            continue;
        }
        // Comparing row indexes lets a file include from its own room, which its row does not have
        // to list.
        const int to = layer_of(layers, target);
        if (to < 0)
            problems.push_back(shown + ", which is in no row of the layer table");
        else if (to != from && !own.uses(layers[to].name()))
            problems.push_back(shown + ": " + own.path + " may use only " + allowed_list(own) +
                               " in ARCHITECTURE.md, and " + target + " is in " + layers[to].path);
    }
    return problems;
}

// A file that cannot be opened reads as "", the same as an empty one; callers cannot tell the two
// apart.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The build has to supply this macro; the document and the tree under src/ are both found from it.
const fs::path source_dir = LANE_SOURCE_DIR;

std::vector<layer> real_layers() {
    return layers_of(read(source_dir / "ARCHITECTURE.md"));
}

// Takes a path relative to the source directory, as breaks_in builds them. A folder with the right
// name does not count as a file.
bool in_source_tree(const std::string& p) {
    return fs::is_regular_file(source_dir / p);
}

TEST(layers, every_include_under_src_keeps_to_the_table_of_architecture_md) {
    const auto layers = real_layers();
    // Stops the test here, because with no rows each file would be reported as belonging to none
    // and bury the real cause.
    ASSERT_GE(layers.size(), 2u) << "no layer table under \"## Layers\" in ARCHITECTURE.md";
    // ADD_FAILURE does not end the test, so one run lists all the faults and broken includes
    // together.
    for (const auto& fault : faults_of(layers)) ADD_FAILURE() << fault;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_dir / "src")) {
        if (!entry.is_regular_file()) continue;
        // Brings the path to the form the rows use, "src/..." with forward slashes on every
        // platform; otherwise `holds` would not match.
        const std::string file = fs::relative(entry.path(), source_dir).generic_string();
        for (const auto& problem : breaks_in(layers, file, read(entry.path()), in_source_tree))
            ADD_FAILURE() << problem;
        ++files;
    }
    // A walk that found hardly any files would report no problems and pass, so the count shows
    // that the tree was really read.
    EXPECT_GT(files, 100);
}

// Breaks planted in real files against the real table: what the layers exist to prevent.
TEST(layers, the_real_table_refuses_the_breaks_it_exists_for) {
    const auto layers = real_layers();
    struct plant {
        const char* why;
        std::string file, text;
    };
    // Each text holds a single forbidden include, which is why exactly one problem is expected
    // below.
    const plant plants[] = {
        {"a unit reaching into the battle screen", "src/units/enemy.cpp",
         "#include \"battle/level_screen.h\"\n"},
        {"a unit climbing to the SDL backend", "src/units/enemy.cpp", "#include \"../sdl/app.h\"\n"},
        {"the battle opening the SQLite store", "src/battle/level_screen.cpp", "#include <sqlite3.h>\n"},
        {"the screens reaching into the battle", "src/screens/main_menu.cpp",
         "#include \"battle/level_screen.h\"\n"},
        {"the battle reaching into a unit", "src/battle/level_screen.cpp", "#include \"../units/enemy.h\"\n"},
        {"the store reaching for SDL", "src/store/sqlite_store.cpp", "#include <SDL.h>\n"},
        {"the engine using the shell", "src/engine/item.cpp", "#include \"../shell/screen.h\"\n"},
    };
    for (const auto& p : plants) {
        // The planted text goes straight to breaks_in and the file on disk is left alone; the path
        // still has to name a real file, so that a renamed one is noticed.
        ASSERT_TRUE(in_source_tree(p.file)) << p.file;
        EXPECT_EQ(breaks_in(layers, p.file, p.text, in_source_tree).size(), 1u) << p.why;
    }
}

TEST(layers, the_check_catches_each_kind_of_break) {
    // One table stands above the heading and another follows a blank line after the right one. The
    // count of 7 below holds only if both are ignored.
    const auto layers = layers_of(
        "# Title\n\n| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/no/` | not this table | | |\n\n"
        "## Layers\n\nText.\n\n"
        "| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/engine/` | items | nothing | none |\n"
        "| `src/game/` | rules | engine | none |\n"
        "| `src/units/` | units | engine | none |\n"
        "| `src/assets/` | art | engine | cairo, FreeType |\n"
        "| `src/store/` | saves | nothing | SQLite |\n"
        "| `src/sdl/` | window | engine, assets | SDL, cairo, emscripten |\n"
        "| `src/main.cpp` | `sdl::run` | sdl, game | |\n\n"
        "| `src/after/` | a later table | engine | SDL |\n");
    ASSERT_EQ(layers.size(), 7u);
    EXPECT_EQ(faults_of(layers), std::vector<std::string>{});
    // Answers from a fixed list, so the cases do not depend on the disk. src/other/x.h exists here
    // but has no row, which is how the "in no row" message is reached for an included file.
    auto exists = [](const std::string& p) {
        return p == "src/engine/item.h" || p == "src/game/rules.h" || p == "src/game/local.h" ||
               p == "src/sdl/app.h" || p == "src/other/x.h" || p == "src/units/unit.h" ||
               p == "src/assets/art.h";
    };
    struct row {
        const char* why;
        std::string file, text;
        // The exact messages in the order of the includes; an empty list means the text keeps to
        // the table.
        std::vector<std::string> problems;
    };
    // Texts with several includes also check what must stay silent: from src/units/u.cpp,
    // "./../units/unit.h" leads back to its own room and "../engine/item.h" to an allowed one, so
    // just "../sdl/app.h" is reported.
    const row rows[] = {
        {"its own room and one it may use",
         "src/game/a.cpp",
         "#include \"game/rules.h\"\n#include \"engine/item.h\"\n#include <vector>\n#include <signal.h>\n",
         {}},
        {"a room that may use nothing, even indented and spaced",
         "src/engine/a.cpp",
         "  #  include \"game/rules.h\"\n",
         {"src/engine/a.cpp includes \"game/rules.h\": src/engine/ may use only nothing in ARCHITECTURE.md, "
          "and src/game/rules.h is in src/game/"}},
        {"a room beside it that its row does not list, though listed above it",
         "src/units/u.cpp",
         "#include \"game/rules.h\"\n",
         {"src/units/u.cpp includes \"game/rules.h\": src/units/ may use only engine in ARCHITECTURE.md, "
          "and src/game/rules.h is in src/game/"}},
        {"a room reached by climbing out of its own folder",
         "src/units/u.cpp",
         "#include \"../sdl/app.h\"\n#include \"./../units/unit.h\"\n#include \"../engine/item.h\"\n",
         {"src/units/u.cpp includes \"../sdl/app.h\": src/units/ may use only engine in ARCHITECTURE.md, "
          "and src/sdl/app.h is in src/sdl/"}},
        {"a path that climbs out of src/",
         "src/game/g.cpp",
         "#include \"../../tests/x.h\"\n",
         {"src/game/g.cpp includes \"../../tests/x.h\", which names no file under src/"}},
        {"the single file at the bottom, through its allow-list",
         "src/main.cpp",
         "#include \"sdl/app.h\"\n#include \"game/rules.h\"\n",
         {}},
        {"the single file at the bottom, outside its allow-list",
         "src/main.cpp",
         "#include \"units/unit.h\"\n",
         {"src/main.cpp includes \"units/unit.h\": src/main.cpp may use only sdl, game in ARCHITECTURE.md, "
          "and src/units/unit.h is in src/units/"}},
        {"a name beside the file itself", "src/game/b.cpp", "#include \"local.h\"\n", {}},
        {"SDL where the table says no",
         "src/assets/a.cpp",
         "#include <SDL.h>\n#include <cairo.h>\n#include <cairo-ft.h>\n#include <ft2build.h>\n#include "
         "FT_FREETYPE_H\n",
         {"src/assets/a.cpp includes <SDL.h>: src/assets/ may not include SDL's headers in the layer table"}},
        {"cairo and FreeType where the table says no",
         "src/game/c.cpp",
         "#include <cairo.h>\n#include FT_FREETYPE_H\n",
         {"src/game/c.cpp includes <cairo.h>: src/game/ may not include cairo's headers in the layer table",
          "src/game/c.cpp includes FT_FREETYPE_H: src/game/ may not include FreeType's headers in the layer "
          "table"}},
        {"SQLite outside the store",
         "src/game/s.cpp",
         "#include <sqlite3.h>\n",
         {"src/game/s.cpp includes <sqlite3.h>: src/game/ may not include SQLite's headers in the layer "
          "table"}},
        {"SQLite in the store", "src/store/s.cpp", "#include <sqlite3.h>\n", {}},
        {"emscripten outside the backend",
         "src/game/w.cpp",
         "#include <emscripten/html5.h>\n",
         {"src/game/w.cpp includes <emscripten/html5.h>: src/game/ may not include emscripten's headers in "
          "the "
          "layer table"}},
        {"what the table says yes to",
         "src/sdl/a.cpp",
         "#include <SDL_ttf.h>\n#include <cairo.h>\n#include <emscripten.h>\n",
         {}},
        {"a library the table does not name",
         "src/sdl/p.cpp",
         "#include <png.h>\n",
         {"src/sdl/p.cpp includes <png.h>, a library the layer table does not name"}},
        {"a folder the table leaves out",
         "src/game/d.cpp",
         "#include \"other/x.h\"\n",
         {"src/game/d.cpp includes \"other/x.h\", which is in no row of the layer table"}},
        {"a file that is not there",
         "src/game/e.cpp",
         "#include \"gone/y.h\"\n",
         {"src/game/e.cpp includes \"gone/y.h\", which names no file under src/"}},
        {"a file outside every row",
         "src/other/x.h",
         "",
         {"src/other/x.h is in no row of the layer table in ARCHITECTURE.md"}},
    };
    for (const auto& r : rows) EXPECT_EQ(breaks_in(layers, r.file, r.text, exists), r.problems) << r.why;
}

TEST(layers, the_table_itself_names_real_rows_and_has_no_circle) {
    const auto layers = layers_of(
        "## Layers\n\n| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/a/` | a | c | none |\n"
        "| `src/b/` | b | a | Qt |\n"
        "| `src/c/` | c | b, gone | none |\n");
    // The search starts at a, goes down to c and then b, and b's use of a meets state 1, giving "a
    // -> c -> b -> a". The unknown "gone" is reported once as a name and skipped in the search.
    EXPECT_EQ(faults_of(layers), (std::vector<std::string>{
                                     "src/b/ knows Qt, which is no library the check knows",
                                     "src/c/ may use gone, which is no row of the table",
                                     "the rooms use each other round a circle: a -> c -> b -> a",
                                 }));
}

}  // namespace
