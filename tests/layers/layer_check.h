#pragma once
// The layers of ARCHITECTURE.md, held against what the compiler includes. The table in the
// document is the rule: each row is a room (a folder under src/, or one file) with the rooms it
// may use and the third-party libraries whose headers it may include. Every file under src/ is
// run through the preprocessor (once as the native build sees it, once as the browser build does),
// and each header it pulls in, at the real path the compiler found it, must lie in the file's own
// room, a room its row allows, the standard library, or a library its row names.
#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

namespace fs = std::filesystem;

struct layer {
    std::string path;                    // "src/engine/" for a folder, "src/main.cpp" for a single file
    std::vector<std::string> may_use;    // rooms by name: "engine", "main.cpp", "assets/kit"
    std::vector<std::string> libraries;  // "SDL", "cairo", ...

    bool holds(const std::string& file) const {
        return path.ends_with('/') ? file.starts_with(path) : file == path;
    }
    // "engine" for src/engine/, "main.cpp" for src/main.cpp: how rows name each other.
    std::string name() const;
    bool uses(const std::string& room) const;
    bool knows(const std::string& library) const;
};

// The first table after the "## Layers" heading of a markdown text.
std::vector<layer> layers_of(const std::string& markdown);
// What is wrong with the table itself: a name that is no row or no library, a circle of rooms.
std::vector<std::string> faults_of(const std::vector<layer>& layers);

// Where the headers outside the tree are looked for: the compiler's own folders and any added
// with -isystem. A header's library is told by the folder it lies in under one of them.
struct system_folders {
    std::vector<fs::path> dirs;
};

// One file's direct includes as the compiler resolved them, at their real paths; `error` is what
// the compiler said when it could not read the file through.
struct resolved_file {
    std::string file;  // "src/units/enemy.cpp"
    std::vector<fs::path> includes;
    std::string error;
};

// What breaks the table in one file's resolved includes; each problem names the file, the header
// and the rule. `root` is the tree that holds src/.
std::vector<std::string> breaks_in(const std::vector<layer>& layers, const fs::path& root,
                                   const system_folders& system, const resolved_file& f);

// A build of the tree to preprocess: the compiler and the folders it searches besides src/.
struct preprocessor {
    std::string compiler;
    std::vector<std::string> arguments;  // -I and -isystem folders, -D for the browser build
    system_folders system;
};
// The native build as compile_commands.json in `build_dir` describes it, for the tree at `root`.
preprocessor native_build(const std::string& compiler, const fs::path& build_dir, const fs::path& source_dir);
// The same with __EMSCRIPTEN__ defined and emscripten's headers stubbed in `stubs`.
preprocessor browser_build(preprocessor native, const fs::path& stubs);

// Runs `files` (paths under root) through the preprocessor, several at a time.
std::vector<resolved_file> resolve(const preprocessor& p, const fs::path& root,
                                   const std::vector<std::string>& files);

// Every file under root/src/ ("src/..."), and every symbolic link there, which is a fault itself.
std::vector<std::string> files_under_src(const fs::path& root, std::vector<std::string>& problems);

// The whole check of the tree at `root` against its ARCHITECTURE.md: the table, the symbolic links,
// the rows every file belongs to and the includes of `only` (every file under src/ when empty)
// in each of the builds.
std::vector<std::string> check_tree(const fs::path& root, const std::vector<preprocessor>& builds,
                                    const std::vector<std::string>& only = {});

}  // namespace layer_check
