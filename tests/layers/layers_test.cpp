// The layers of ARCHITECTURE.md held against what the compiler includes (see layer_check.h), and
// the check itself held against the ways round it that a text search would miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>

#include "layers/layer_check.h"

namespace {

using namespace layer_check;

// Runs the layer check on the real tree, then shows on broken input that the check does find
// breaks. The first test hands the source tree and both builds to check_tree and turns each
// problem into a failure. The second copies the tree, plants one forbidden include at a time and
// looks for the matching problem, so it runs the same path through the preprocessor. The last two
// feed small written tables and resolved paths to layers_of, faults_of and breaks_in, with no
// compiler run between. The two tests that preprocess share one pair of builds, set up on first
// use.
const fs::path source_dir = LANE_SOURCE_DIR;

// The whole file as one string. A file that cannot be opened gives an empty string and no error,
// so a caller that needs the text has to notice that itself.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The native build and the browser build, as this build tree compiles them.
const std::vector<preprocessor>& builds() {
    // Set up once, on the first call, and kept for the rest of the run. Callers get a const
    // reference, so a test that needs other arguments has to work on a copy.
    static const std::vector<preprocessor> both = [] {
        auto native = native_build(LANE_PREPROCESSOR, LANE_BUILD_DIR, source_dir);
        // The browser build starts from the native one, which is passed by value and so stays as
        // it was for the list below.
        auto browser = browser_build(native, fs::path(LANE_BUILD_DIR) / "layer_check" / "browser_headers");
        return std::vector<preprocessor>{native, browser};
    }();
    return both;
}

// Both builds are checked because code under an #ifdef may be seen by just one of them.
TEST(layers, every_file_under_src_keeps_to_the_table_of_architecture_md) {
    std::vector<std::string> dropped;
    // A wrong source path or an empty listing would give no problems and pass unnoticed, so the
    // tree must first show more than 100 files. The problems found while listing are dropped here,
    // since check_tree reports symbolic links too.
    EXPECT_GT(files_under_src(source_dir, dropped).size(), 100u);
    for (const auto& problem : check_tree(source_dir, builds())) ADD_FAILURE() << problem;
}

// A copy of the tree to plant breaks in, one at a time; one for each run, so that two runs of the
// suite on one build tree never plant in each other's copy.
struct scratch_tree {
    // The process id keeps runs apart, not objects: two scratch trees alive in one process would
    // share this folder and the second would delete the first's files.
    fs::path root = fs::path(LANE_BUILD_DIR) / "layer_check" / ("plants-" + std::to_string(::getpid()));
    scratch_tree() {
        // Process ids come round again, so a run that was killed may have left a folder of this
        // name. The copy below throws on files that already exist, hence the clearing first.
        fs::remove_all(root);
        fs::create_directories(root);
        // Links are copied as links. Followed, they would become plain files in the copy and the
        // check could no longer see them.
        fs::copy(source_dir / "src", root / "src",
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::copy_file(source_dir / "ARCHITECTURE.md", root / "ARCHITECTURE.md");
    }
    ~scratch_tree() { fs::remove_all(root); }
    // Replaces whatever the file held. The temporary stream closes at the end of the statement, so
    // the text is on disk before the compiler is started. The folder must exist already, as a
    // stream creates none.
    void write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
};

// The header that declares the root of the game (the written `documentClass`).
std::string root_header() {
    // The line must open with class or struct, hold documentClass as a whole word and have no
    // semicolon after the keyword. So "class documentClass;" is passed over as a forward
    // declaration, while "class documentClass {" matches.
    const std::regex declares(R"(^\s*(class|struct)\s+[^;]*\bdocumentClass\b[^;]*$)");
    for (const auto& entry : fs::recursive_directory_iterator(source_dir / "src")) {
        if (entry.path().extension() != ".h") continue;
        std::stringstream in(read(entry.path()));
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, declares))
                return fs::relative(entry.path(), source_dir / "src").generic_string();
    }
    return {};
}

// The table of the scratch tree with `room` taken off the "May use" of the units and the
// contract, which may never name the root: the plants of the root's header are judged by rows
// that say so, whatever the rows of the day still allow.
void forbid_for_units_and_contract(const scratch_tree& tree, const std::string& room) {
    // The text is read in full before the file is written again below, so the table can be
    // replaced in place.
    std::stringstream in(read(tree.root / "ARCHITECTURE.md"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("| `src/units/`") || line.starts_with("| `src/contract/`")) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            // A row begins with a bar, so cell 0 is the empty text before it: "| `src/units/` |
            // units | engine, shell | none |" splits into "", the folder, "units", "engine, shell"
            // and "none". "May use" is therefore cell 3, and at() throws if a row is too short to
            // have one.
            for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
            std::string kept;
            std::stringstream names(cells.at(3));
            for (std::string name; std::getline(names, name, ',');) {
                std::erase(name, ' ');
                // With room "shell", " engine, shell " becomes " engine". The first name kept
                // brings the leading space and later ones a comma.
                if (name != room) kept += (kept.empty() ? " " : ", ") + name;
            }
            // A row left with no names says "nothing", the table's own word for an empty list.
            cells[3] = (kept.empty() ? " nothing" : kept) + " ";
            line.clear();
            // A bar after each cell restores the row's shape, the empty cell 0 giving the opening
            // bar.
            for (const auto& cell : cells) line += cell + "|";
        }
        out += line + "\n";
    }
    std::ofstream(tree.root / "ARCHITECTURE.md") << out;
}

// Each plant is written, checked alone and removed before the next. The expected text is a piece
// of a problem, because the full message goes on to list the rooms allowed, and those change with
// the table.
TEST(layers, each_way_round_the_table_is_caught) {
    const std::string root = root_header();
    ASSERT_FALSE(root.empty()) << "no header under src/ declares the root (documentClass)";
    scratch_tree tree;
    // The room is the part of the path before the first slash: "shell/game_root.h" gives "shell".
    // This must come before any check, as it changes the table the plants are judged by.
    forbid_for_units_and_contract(tree, root.substr(0, root.find('/')));
    // The browser build's stubs live in this build tree; a boost header stands in a system folder of
    // the scratch tree, so the plant does not depend on boost being installed.
    const fs::path system = tree.root / "system";
    fs::create_directories(system / "boost" / "container");
    std::ofstream(system / "boost" / "container" / "flat_map.hpp") << "#pragma once\n";
    // A copy, so that the added folder stays out of the builds the other test shares.
    auto with_system = builds();
    for (auto& b : with_system) {
        // Both additions are needed: the argument lets the compiler find the planted header, and
        // the entry in dirs lets the check tell which library it belongs to. The path is made
        // canonical because resolved headers come at their real paths, which would not start with
        // a path that runs through a link.
        b.arguments.insert(b.arguments.end(), {"-isystem", system.string()});
        b.system.dirs.push_back(fs::weakly_canonical(system));
    }
    struct plant {
        const char* why;
        std::string file, text;
        std::vector<std::pair<std::string, std::string>> links;  // link -> target, under the tree
        std::string caught_by;                                   // a piece of the problem it must raise
    };
    const plant plants[] = {
        {"a unit including the root's header",
         "src/units/planted.cpp",
         "#include \"" + root + "\"\n",
         {},
         "src/units/planted.cpp includes src/" + root + ": src/units/ may use only"},
        {"the contract including the root's header",
         "src/contract/planted.cpp",
         "#include \"" + root + "\"\n",
         {},
         "src/contract/planted.cpp includes src/" + root + ": src/contract/ may use only"},
        {"a header named by a macro",
         "src/units/planted.cpp",
         "#define X \"sdl/app.h\"\n#include X\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"__has_include with a macro include",
         "src/units/planted.cpp",
         "#define X \"sdl/app.h\"\n#if __has_include(X)\n#include X\n#endif\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"a symlinked folder",
         "src/units/planted.cpp",
         "#include \"units/backend/app.h\"\n",
         {{"src/units/backend", "../sdl"}},
         "includes src/sdl/app.h: src/units/"},
        {"a symlinked header",
         "src/units/planted.cpp",
         "#include \"units/app_link.h\"\n",
         {{"src/units/app_link.h", "../sdl/app.h"}},
         "includes src/sdl/app.h: src/units/"},
        {"an include split over two lines",
         "src/units/planted.cpp",
         "#include \\\n\"sdl/app.h\"\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"a comment inside the directive",
         "src/units/planted.cpp",
         "#/**/include \"sdl/app.h\"\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"include_next",
         "src/units/planted.cpp",
         "#include_next <sqlite3.h>\n",
         {},
         "includes <sqlite3.h>: src/units/ may not include SQLite's headers"},
        {"import",
         "src/units/planted.cpp",
         "#import \"sdl/app.h\"\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"a library header not ending in .h",
         "src/engine/planted.cpp",
         "#include <boost/container/flat_map.hpp>\n",
         {},
         "includes <boost/container/flat_map.hpp>, a library the layer table does not name"},
        // What the layers exist to prevent, in the plain spelling.
        {"a unit reaching into the battle screen",
         "src/units/planted.cpp",
         "#include \"battle/level_screen.h\"\n",
         {},
         "includes src/battle/level_screen.h: src/units/"},
        {"a unit climbing to the SDL backend",
         "src/units/planted.cpp",
         "#include \"../sdl/app.h\"\n",
         {},
         "includes src/sdl/app.h: src/units/"},
        {"the language room, which the game's rooms use, reaching back into one of them",
         "src/language/planted.cpp",
         "#include \"shell/game_root.h\"\n",
         {},
         "includes src/shell/game_root.h: src/language/ may use only"},
        {"the screens reaching into the battle",
         "src/screens/planted.cpp",
         "#include \"battle/level_screen.h\"\n",
         {},
         "includes src/battle/level_screen.h: src/screens/"},
        {"the battle reaching into a unit",
         "src/battle/planted.cpp",
         "#include \"../units/enemy.h\"\n",
         {},
         "includes src/units/enemy.h: src/battle/"},
        {"the store reaching for SDL",
         "src/store/planted.cpp",
         "#include <SDL.h>\n",
         {},
         "may not include SDL's headers"},
        {"the engine using the shell",
         "src/engine/planted.cpp",
         "#include \"../shell/screen.h\"\n",
         {},
         "includes src/shell/screen.h: src/engine/"},
        {"the browser build's code counts",
         "src/units/planted.cpp",
         "#ifdef __EMSCRIPTEN__\n#include <emscripten.h>\n#endif\n",
         {},
         "includes <emscripten.h>: src/units/ may not include emscripten's headers"},
        {"a file the compiler cannot read through",
         "src/units/planted.cpp",
         "#include \"units/gone.h\"\n",
         {},
         "src/units/planted.cpp: the compiler could not read it through"},
    };
    // Nothing may be reported before the first plant, or a problem found later could come from the
    // tree or the edited table instead of the plant.
    EXPECT_EQ(check_tree(tree.root, with_system, {"src/units/enemy.cpp"}), std::vector<std::string>{})
        << "the scratch tree is clean before anything is planted";
    for (const auto& p : plants) {
        tree.write(p.file, p.text);
        // A relative target is read from the link's own folder, so "../sdl" at src/units/backend
        // leads to src/sdl.
        for (const auto& [link, target] : p.links) fs::create_symlink(target, tree.root / link);
        const auto problems = check_tree(tree.root, with_system, {p.file});
        // Other problems may stand beside the expected one, such as the report of the link itself.
        const bool caught = std::ranges::any_of(
            problems, [&](const std::string& s) { return s.find(p.caught_by) != std::string::npos; });
        EXPECT_TRUE(caught) << p.why << ": " << ::testing::PrintToString(problems);
        for (const auto& [link, target] : p.links) {
            // A link is reported in its own right, apart from the header reached through it, and
            // this message is compared whole.
            EXPECT_TRUE(std::ranges::count(
                problems, link + " is a symbolic link: a room's files are real files in its own folder"))
                << p.why;
            // Removes the link and leaves its target alone.
            fs::remove(tree.root / link);
        }
        // Most plants use the same file name, and a leftover would carry over into the next check.
        fs::remove(tree.root / p.file);
    }
}

// The tables before and after the one under "## Layers" are there to be ignored: read by mistake,
// src/no/ or src/after/ would change the count of rows below.
TEST(layers, the_check_judges_each_resolved_header) {
    const auto layers = layers_of(
        "# Title\n\n| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/no/` | not this table | | |\n\n"
        "## Layers\n\nText.\n\n"
        "| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/engine/` | items | nothing | none |\n"
        "| `src/game/` | rules | engine | none |\n"
        "| `src/units/` | units | engine | none |\n"
        "| `src/assets/kit/` | art | engine | cairo, FreeType |\n"
        "| `src/assets/sound/` | sound | `assets/kit` | |\n"
        "| `src/store/` | saves | nothing | SQLite |\n"
        "| `src/sdl/` | window | engine, assets/kit | SDL, cairo, emscripten |\n"
        "| `src/main.cpp` | `sdl::run` | sdl, game | |\n\n"
        "| `src/after/` | a later table | engine | SDL |\n");
    // Stops the test on a wrong count, since the next line indexes row 4, src/assets/sound/. That
    // row writes its room in backticks, which must be gone from the parsed name.
    ASSERT_EQ(layers.size(), 8u);
    EXPECT_EQ(layers[4].may_use, std::vector<std::string>{"assets/kit"});
    EXPECT_EQ(faults_of(layers), std::vector<std::string>{});
    const fs::path root = "/r";
    // These folders lie inside one another: c++/12/vector is under /usr/include as well as
    // /usr/include/c++/12, and must still count as the standard library and not as a library
    // called "c++".
    const system_folders system{{"/usr/include", "/usr/include/c++/12", "/usr/lib/gcc/x/12/include",
                                 "/usr/include/x86_64-linux-gnu"}};
    struct row {
        const char* why;
        std::string file;
        std::vector<fs::path> includes;
        std::vector<std::string> problems;
        // Has a default so that rows for files the compiler read through can leave it out.
        std::string error = {};
    };
    const row rows[] = {
        {"its own room, one it may use, the standard and the C library",
         "src/game/a.cpp",
         {"/r/src/game/rules.h", "/r/src/engine/item.h", "/usr/include/c++/12/vector",
          "/usr/include/signal.h", "/usr/include/x86_64-linux-gnu/sys/stat.h",
          "/usr/lib/gcc/x/12/include/stddef.h"},
         {}},
        {"a room that may use nothing",
         "src/engine/a.cpp",
         {"/r/src/game/rules.h"},
         {"src/engine/a.cpp includes src/game/rules.h: src/engine/ may use only nothing in ARCHITECTURE.md, "
          "and src/game/rules.h is in src/game/"}},
        {"a room beside it that its row does not list, though listed above it",
         "src/units/u.cpp",
         {"/r/src/game/rules.h"},
         {"src/units/u.cpp includes src/game/rules.h: src/units/ may use only engine in ARCHITECTURE.md, "
          "and src/game/rules.h is in src/game/"}},
        {"a sub-room by its whole name", "src/assets/sound/s.cpp", {"/r/src/assets/kit/art.h"}, {}},
        {"the single file at the bottom, through its allow-list",
         "src/main.cpp",
         {"/r/src/sdl/app.h", "/r/src/game/rules.h"},
         {}},
        {"the single file at the bottom, outside its allow-list",
         "src/main.cpp",
         {"/r/src/units/unit.h"},
         {"src/main.cpp includes src/units/unit.h: src/main.cpp may use only sdl, game in ARCHITECTURE.md, "
          "and src/units/unit.h is in src/units/"}},
        {"SDL where the table says no, whatever the header's ending",
         "src/assets/kit/a.cpp",
         {"/usr/include/SDL2/SDL.h", "/usr/include/SDL2/begin_code", "/usr/include/cairo/cairo.h",
          "/usr/include/freetype2/ft2build.h", "/usr/include/freetype2/freetype/freetype.h"},
         {"src/assets/kit/a.cpp includes <SDL2/SDL.h>: src/assets/kit/ may not include SDL's headers in the "
          "layer table",
          "src/assets/kit/a.cpp includes <SDL2/begin_code>: src/assets/kit/ may not include SDL's headers in "
          "the layer "
          "table"}},
        {"SQLite by its file right in a system folder",
         "src/game/s.cpp",
         {"/usr/include/sqlite3.h"},
         {"src/game/s.cpp includes <sqlite3.h>: src/game/ may not include SQLite's headers in the layer "
          "table"}},
        {"SQLite in the store", "src/store/s.cpp", {"/usr/include/sqlite3.h"}, {}},
        {"emscripten where the table says yes", "src/sdl/w.cpp", {"/usr/include/emscripten/html5.h"}, {}},
        {"a library the table does not name",
         "src/sdl/p.cpp",
         {"/usr/include/png.h", "/usr/include/boost/any.hpp"},
         {"src/sdl/p.cpp includes <png.h>, a library the layer table does not name",
          "src/sdl/p.cpp includes <boost/any.hpp>, a library the layer table does not name"}},
        {"a folder the table leaves out",
         "src/game/d.cpp",
         {"/r/src/other/x.h"},
         {"src/game/d.cpp includes src/other/x.h, which is in no row of the layer table"}},
        {"a header outside the tree and the system",
         "src/game/e.cpp",
         {"/r/tests/x.h"},
         {"src/game/e.cpp includes /r/tests/x.h, which is no file under src/ and no system header"}},
        {"a file outside every row",
         "src/other/x.h",
         {},
         {"src/other/x.h is in no row of the layer table in ARCHITECTURE.md"}},
        {"a file the compiler stopped on",
         "src/game/f.cpp",
         {},
         {"src/game/f.cpp: the compiler could not read it through: f.cpp:1: fatal error: gone.h"},
         "f.cpp:1: fatal error: gone.h"},
    };
    // The lists must be equal in full and in order, so an extra problem fails a row just as a
    // missing one does.
    for (const auto& r : rows)
        EXPECT_EQ(breaks_in(layers, root, system, {r.file, r.includes, r.error}), r.problems) << r.why;
}

// The circle runs a to c, c to b and b back to a. "none" as a library and "gone" as a room show
// the difference between an empty entry, which is no fault, and an unknown name, which is.
TEST(layers, the_table_itself_names_real_rows_and_has_no_circle) {
    const auto layers = layers_of(
        "## Layers\n\n| Folder | Holds | May use | Third-party headers |\n|---|---|---|---|\n"
        "| `src/a/` | a | c | none |\n"
        "| `src/b/` | b | a | Qt |\n"
        "| `src/c/` | c | b, gone | none |\n");
    EXPECT_EQ(faults_of(layers), (std::vector<std::string>{
                                     "src/b/ knows Qt, which is no library the check knows",
                                     "src/c/ may use gone, which is no row of the table",
                                     "the rooms use each other round a circle: a -> c -> b -> a",
                                 }));
}

}  // namespace
