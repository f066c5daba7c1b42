// The layers of ARCHITECTURE.md, held against the code: the table in the document is the rule,
// so the two cannot drift apart. Every #include under src/ may name only its own folder or a
// folder listed above it, and SDL and cairo only where the table says the folder knows of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct layer {
    std::string path;  // "src/engine/" for a folder, "src/main.cpp" for a single file
    bool knows_sdl = false;
    bool knows_cairo = false;

    bool holds(const std::string& file) const {
        return path.ends_with('/') ? file.starts_with(path) : file == path;
    }
};

std::vector<std::string> cells_of(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The first table after the "## Layers" heading, top to bottom: the folder in backticks in the
// first column, and what it knows of SDL and cairo from the column that names them.
std::vector<layer> layers_of(const std::string& markdown) {
    std::vector<layer> layers;
    std::stringstream in(markdown);
    std::string line;
    while (std::getline(in, line) && line != "## Layers") {
    }
    while (std::getline(in, line) && !line.starts_with('|')) {
    }
    const auto header = cells_of(line);
    std::size_t knows = 0;
    while (knows < header.size() && header[knows].find("SDL") == std::string::npos) ++knows;
    std::getline(in, line);  // the |---| line under the header
    const std::regex in_backticks("`([^`]+)`");
    while (std::getline(in, line) && line.starts_with('|')) {
        const auto cells = cells_of(line);
        std::smatch m;
        if (cells.empty() || !std::regex_search(cells[0], m, in_backticks)) continue;
        const std::string says = knows < cells.size() ? cells[knows] : "";
        layers.push_back({m[1], says == "yes" || says.find("SDL") != std::string::npos,
                          says == "yes" || says.find("cairo") != std::string::npos});
    }
    return layers;
}

int layer_of(const std::vector<layer>& layers, const std::string& file) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].holds(file)) return static_cast<int>(i);
    return -1;
}

std::string listed_above(const std::vector<layer>& layers, int n) {
    std::string names;
    for (int i = 0; i < n; ++i) names += (i ? ", " : "") + layers[i].path;
    return names.empty() ? "none" : names;
}

// What breaks the table in one file's text: each problem names the file, the include and the rule.
// `exists` tells whether a path under the source tree names a file.
template <class Exists>
std::vector<std::string> breaks_in(const std::vector<layer>& layers, const std::string& file,
                                   const std::string& text, Exists&& exists) {
    std::vector<std::string> problems;
    const int from = layer_of(layers, file);
    if (from < 0) return {file + " is in no row of the layer table in ARCHITECTURE.md"};
    const layer& own = layers[from];
    const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        const std::string name = m[2];
        const std::string shown = file + " includes " + (m[1] == "<" ? "<" + name + ">" : "\"" + name + "\"");
        if (m[1] == "<") {
            if (name.starts_with("SDL") && !own.knows_sdl)
                problems.push_back(shown + ": " + own.path + " knows nothing of SDL in the layer table");
            if (name.starts_with("cairo") && !own.knows_cairo)
                problems.push_back(shown + ": " + own.path + " knows nothing of cairo in the layer table");
            continue;
        }
        std::string target = "src/" + name;
        if (!exists(target)) target = fs::path(file).parent_path().string() + "/" + name;
        if (!exists(target)) {
            problems.push_back(shown + ", which names no file under src/");
            continue;
        }
        const int to = layer_of(layers, target);
        if (to < 0)
            problems.push_back(shown + ", which is in no row of the layer table");
        else if (to > from)
            problems.push_back(
                shown + ": " + own.path + " may use only the folders listed above it in ARCHITECTURE.md (" +
                listed_above(layers, from) + "), and " + layers[to].path + " is listed below it");
    }
    return problems;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path source_dir = LANE_SOURCE_DIR;

TEST(layers, every_include_under_src_keeps_to_the_table_of_architecture_md) {
    const auto layers = layers_of(read(source_dir / "ARCHITECTURE.md"));
    ASSERT_GE(layers.size(), 2u) << "no layer table under \"## Layers\" in ARCHITECTURE.md";
    auto exists = [](const std::string& p) { return fs::is_regular_file(source_dir / p); };
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_dir / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string file = fs::relative(entry.path(), source_dir).generic_string();
        for (const auto& problem : breaks_in(layers, file, read(entry.path()), exists))
            ADD_FAILURE() << problem;
        ++files;
    }
    EXPECT_GT(files, 100);
}

TEST(layers, the_check_catches_each_kind_of_break) {
    const auto layers = layers_of(
        "# Title\n\n| Folder | Holds |\n|---|---|\n| `src/no/` | not this table |\n\n"
        "## Layers\n\nText.\n\n"
        "| Folder | Holds | Knows of SDL / cairo |\n|---|---|---|\n"
        "| `src/engine/` | items | no |\n"
        "| `src/game/` | rules | no |\n"
        "| `src/assets/` | art | cairo |\n"
        "| `src/sdl/` | window | yes |\n"
        "| `src/main.cpp` | `sdl::run` | |\n\n"
        "| `src/after/` | a later table | yes |\n");
    ASSERT_EQ(layers.size(), 5u);
    auto exists = [](const std::string& p) {
        return p == "src/engine/item.h" || p == "src/game/rules.h" || p == "src/game/local.h" ||
               p == "src/sdl/app.h" || p == "src/other/x.h";
    };
    struct row {
        const char* why;
        std::string file, text;
        std::vector<std::string> problems;
    };
    const row rows[] = {
        {"its own folder and one above it",
         "src/game/a.cpp",
         "#include \"game/rules.h\"\n#include \"engine/item.h\"\n#include <vector>\n",
         {}},
        {"a folder below it, even indented and spaced",
         "src/engine/a.cpp",
         "  #  include \"game/rules.h\"\n",
         {"src/engine/a.cpp includes \"game/rules.h\": src/engine/ may use only the folders listed "
          "above it in ARCHITECTURE.md (none), and src/game/ is listed below it"}},
        {"a folder two rows below",
         "src/game/f.cpp",
         "#include \"sdl/app.h\"\n",
         {"src/game/f.cpp includes \"sdl/app.h\": src/game/ may use only the folders listed above it "
          "in ARCHITECTURE.md (src/engine/), and src/sdl/ is listed below it"}},
        {"the single file at the bottom may use everything", "src/main.cpp", "#include \"sdl/app.h\"\n", {}},
        {"a name beside the file itself", "src/game/b.cpp", "#include \"local.h\"\n", {}},
        {"SDL where the table says no",
         "src/assets/a.cpp",
         "#include <SDL.h>\n#include <cairo.h>\n",
         {"src/assets/a.cpp includes <SDL.h>: src/assets/ knows nothing of SDL in the layer table"}},
        {"cairo where the table says no",
         "src/game/c.cpp",
         "#include <cairo.h>\n",
         {"src/game/c.cpp includes <cairo.h>: src/game/ knows nothing of cairo in the layer table"}},
        {"both where the table says yes", "src/sdl/a.cpp", "#include <SDL_ttf.h>\n#include <cairo.h>\n", {}},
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

}  // namespace
