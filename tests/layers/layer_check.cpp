/*
 * Holds the source tree to the layer table in ARCHITECTURE.md by asking a real preprocessor which
 * headers each file includes. check_tree drives it: the table becomes a list of layers, faults_of
 * tests the table itself, files_under_src lists the files, resolve runs them through each build,
 * and breaks_in sets every header found against the including file's row. native_build takes its
 * flags from the compile commands, and browser_build extends such a build with stub headers.
 * Faults are gathered as sentences for the caller to show, and an empty list means none was found.
 */
#include "layers/layer_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

namespace layer_check {

namespace {

// The third-party libraries the table may name, by the folder (or, right in a system folder,
// the file) their headers lie in.
struct library {
    // Compared letter for letter with the names in the table's third-party column.
    const char* name;
    // Matched against the first part of the header's path below its system folder: "cairo/cairo.h"
    // gives "cairo", while "sqlite3.h" gives itself.
    std::vector<std::string> folders;
};
const library libraries[] = {
    {"SDL", {"SDL2"}},
    {"cairo", {"cairo"}},
    {"SQLite", {"sqlite3.h", "sqlite3ext.h"}},
    {"FreeType", {"freetype2"}},
    {"emscripten", {"emscripten", "emscripten.h"}},
};
// The C library's own headers that the game uses, right in a system folder or in sys/; any other
// header there is a library the table does not know.
bool c_library_header(const fs::path& under_system) {
    // Anything below sys/ passes, but these names pass only as the whole path. The path must not
    // be empty, since its first part is read at once.
    static const std::vector<std::string> names = {"signal.h", "unistd.h", "fcntl.h", "errno.h", "malloc.h"};
    const std::string first = under_system.begin()->string();
    return first == "sys" ||
           (std::ranges::count(names, first) > 0 && ++under_system.begin() == under_system.end());
}
// The compiler's own folders (the C++ standard library, the compiler's built-in headers).
bool standard_folder(const fs::path& dir) {
    // The added slash lets a folder that ends in "/c++" or "/gcc" match too.
    const std::string d = dir.generic_string() + "/";
    return d.find("/c++/") != std::string::npos || d.find("/gcc/") != std::string::npos;
}

// "| a | b |" gives {"a", "b"}: the leading bar is dropped, and nothing follows the last one. The
// row must begin with its bar.
std::vector<std::string> cells_of(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        auto first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        // A blank cell is kept as an empty string, so the cells after it stay in their columns.
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// "engine, platform" -> {"engine", "platform"}; "nothing" and "none" are the empty list.
std::vector<std::string> list_of(const std::string& cell) {
    std::vector<std::string> names;
    std::stringstream in(cell);
    for (std::string name; std::getline(in, name, ',');) {
        std::erase(name, ' ');
        std::erase(name, '`');
        if (!name.empty() && name != "nothing" && name != "none") names.push_back(name);
    }
    return names;
}

// A part of the heading is enough to match. With no match the result is the header's size, which
// layers_of tests against each row's length.
std::size_t column_of(const std::vector<std::string>& header, const std::string& title) {
    std::size_t at = 0;
    while (at < header.size() && header[at].find(title) == std::string::npos) ++at;
    return at;
}

// The first row that holds the file wins, so the order of rows counts if two overlap; -1 means no
// row.
int layer_of(const std::vector<layer>& layers, const std::string& file) {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].holds(file)) return static_cast<int>(i);
    return -1;
}

std::string allowed_list(const layer& l) {
    std::string names;
    for (const auto& u : l.may_use) names += (names.empty() ? "" : ", ") + u;
    return names.empty() ? "nothing" : names;
}

// `p` relative to `dir` when it lies under it, else empty.
fs::path under(const fs::path& p, const fs::path& dir) {
    // Compares text only and never looks at the disk, so both paths must be in the same form. A
    // result that starts with ".." lies outside `dir`.
    const fs::path rel = p.lexically_relative(dir);
    return rel.empty() || *rel.begin() == ".." ? fs::path{} : rel;
}

// Inside single quotes the shell takes everything literally but the quote itself, which is closed,
// escaped and reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a shell command; its output (both streams) into `out`, its exit status returned.
int run(const std::string& command, std::string& out) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // Not zero, so resolve_one reports a pipe that would not open like any other failure.
    if (!pipe) return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    return pclose(pipe);
}

// A file that cannot be opened reads as empty text.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders the compiler searches for <...> of its own accord.
std::vector<fs::path> default_folders(const std::string& compiler) {
    std::string out;
    // With -v the compiler prints its search list on the error stream, which run joins to the
    // output; an empty input is enough.
    run(quoted(compiler) + " -std=c++20 -E -x c++ -v - </dev/null", out);
    std::vector<fs::path> dirs;
    std::stringstream in(out);
    bool listing = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("#include <...> search starts here:"))
            listing = true;
        else if (line.starts_with("End of search list."))
            listing = false;
        else if (listing && line.starts_with(' '))
            dirs.push_back(fs::weakly_canonical(line.substr(1)));
    }
    return dirs;
}

// Headers included by other headers are left out here: those under src/ are files of the tree and
// get a run of their own.
resolved_file resolve_one(const preprocessor& p, const fs::path& root, const std::string& file) {
    // -H lists the headers as they are opened, and -x c++ lets a header be read as a source. The
    // checked tree's src/ comes before the build's folders, so its files are found first.
    std::string command = quoted(p.compiler) + " -std=c++20 -E -H -fdirectives-only -w -x c++ -I" +
                          quoted((root / "src").string());
    for (const auto& a : p.arguments) command += " " + quoted(a);
    command += " " + quoted((root / file).string()) + " -o /dev/null";
    std::string out;
    const int status = run(command, out);
    resolved_file r{file, {}, {}};
    std::stringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // The number of dots is the depth: ". a.h" is included by the file itself, ".. b.h" by
        // a.h.
        if (line.starts_with(". "))
            r.includes.push_back(fs::weakly_canonical(line.substr(2)));
        else if (status != 0 && r.error.empty() && line.find("error") != std::string::npos)
            r.error = line;
    }
    // A run may fail without a line that says "error"; it must still not pass for a good one.
    if (status != 0 && r.error.empty())
        r.error = "the preprocessor ended with status " + std::to_string(status);
    return r;
}

}  // namespace

std::string layer::name() const {
    // Drops "src/", so "src/engine/" becomes "engine", the form the "May use" column is written
    // in.
    std::string n = path.substr(4);
    if (n.ends_with('/')) n.pop_back();
    return n;
}
bool layer::uses(const std::string& room) const {
    return std::ranges::count(may_use, room) > 0;
}
bool layer::knows(const std::string& library) const {
    // `libraries` is the layer's own list here, not the table of known libraries above.
    return std::ranges::count(libraries, library) > 0;
}

// The first table after the "## Layers" heading: the room in backticks in the first column, the
// rooms it may use from "May use", its libraries from "Third-party headers".
std::vector<layer> layers_of(const std::string& markdown) {
    std::vector<layer> layers;
    std::stringstream in(markdown);
    std::string line;
    while (std::getline(in, line) && line != "## Layers") {
    }
    while (std::getline(in, line) && !line.starts_with('|')) {
    }
    const auto header = cells_of(line);
    // Columns are found by heading, so they may change places in the document.
    const std::size_t uses = column_of(header, "May use"), knows = column_of(header, "Third-party");
    std::getline(in, line);  // the |---| line under the header
    const std::regex in_backticks("`([^`]+)`");
    while (std::getline(in, line) && line.starts_with('|')) {
        const auto cells = cells_of(line);
        std::smatch m;
        // A row without a backticked room in its first cell is passed over.
        if (cells.empty() || !std::regex_search(cells[0], m, in_backticks)) continue;
        // A row too short to reach a column gets an empty list there, which allows nothing.
        layers.push_back({m[1], uses < cells.size() ? list_of(cells[uses]) : std::vector<std::string>{},
                          knows < cells.size() ? list_of(cells[knows]) : std::vector<std::string>{}});
    }
    return layers;
}

// Judges the table alone, before any source is looked at: unknown rooms, unknown libraries and
// circles.
std::vector<std::string> faults_of(const std::vector<layer>& layers) {
    std::vector<std::string> faults;
    std::map<std::string, const layer*> by_name;
    for (const auto& l : layers) by_name[l.name()] = &l;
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
    // `trail` is passed by value, so each branch keeps its own way down. If engine uses platform
    // and platform uses engine, the message ends in "engine -> platform -> engine".
    std::function<void(const layer&, std::string)> visit = [&](const layer& l, std::string trail) {
        state[l.name()] = 1;
        trail += l.name();
        for (const auto& u : l.may_use) {
            if (!by_name.contains(u)) continue;
            // A room that lists itself is caught here too, being already on the way down.
            if (state[u] == 1)
                faults.push_back("the rooms use each other round a circle: " + trail + " -> " + u);
            else if (state[u] == 0)
                visit(*by_name[u], trail + " -> ");
        }
        // A finished room is not walked again, so one reached by two separate ways is no circle.
        state[l.name()] = 2;
    };
    for (const auto& l : layers)
        if (state[l.name()] == 0) visit(l, "");
    return faults;
}

std::vector<std::string> breaks_in(const std::vector<layer>& layers, const fs::path& root,
                                   const system_folders& system, const resolved_file& f) {
    std::vector<std::string> problems;
    const int from = layer_of(layers, f.file);
    // Without a row there is nothing to judge the headers by.
    if (from < 0) return {f.file + " is in no row of the layer table in ARCHITECTURE.md"};
    // No return here: the headers listed before the error are still checked.
    if (!f.error.empty()) problems.push_back(f.file + ": the compiler could not read it through: " + f.error);
    const layer& own = layers[from];
    for (const auto& header : f.includes) {
        if (const fs::path in_tree = under(header, root / "src"); !in_tree.empty()) {
            const std::string target = "src/" + in_tree.generic_string();
            const std::string shown = f.file + " includes " + target;
            const int to = layer_of(layers, target);
            if (to < 0)
                problems.push_back(shown + ", which is in no row of the layer table");
            else if (to != from && !own.uses(layers[to].name()))
                problems.push_back(shown + ": " + own.path + " may use only " + allowed_list(own) +
                                   " in ARCHITECTURE.md, and " + target + " is in " + layers[to].path);
            continue;
        }
        // The system folder the header lies deepest in says whose it is.
        const fs::path* folder = nullptr;
        fs::path rel;
        // /usr/include and /usr/include/c++/12 both hold /usr/include/c++/12/vector. The longer
        // one wins, which leaves "vector" in a standard folder instead of "c++/12/vector" in a
        // general one.
        for (const auto& dir : system.dirs)
            if (fs::path r = under(header, dir);
                !r.empty() && (!folder || dir.native().size() > folder->native().size()))
                folder = &dir, rel = r;
        if (!folder) {
            problems.push_back(f.file + " includes " + header.string() +
                               ", which is no file under src/ and no system header");
            continue;
        }
        // The standard library is open to every layer and needs no entry in the table.
        if (standard_folder(*folder)) continue;
        const std::string shown = f.file + " includes <" + rel.generic_string() + ">";
        const std::string first = rel.begin()->string();
        const auto lib = std::ranges::find_if(
            libraries, [&](const library& l) { return std::ranges::count(l.folders, first) > 0; });
        if (lib != std::end(libraries)) {
            if (!own.knows(lib->name))
                problems.push_back(shown + ": " + own.path + " may not include " + lib->name +
                                   "'s headers in the layer table");
        } else if (!c_library_header(rel)) {
            problems.push_back(shown + ", a library the layer table does not name");
        }
    }
    return problems;
}

preprocessor native_build(const std::string& compiler, const fs::path& build_dir,
                          const fs::path& source_dir) {
    // Only the compiler's default folders count as system folders. Were an added /usr/include/SDL2
    // among them, SDL.h would lose the "SDL2" part by which its library is known.
    preprocessor p{compiler, {}, {default_folders(compiler)}};
    // Each -I and -isystem folder of every compile, but the source tree's own src/: the tree under
    // check brings its own.
    const std::string own = (source_dir / "src").string();
    // Works on the raw text of the commands: -I touches its folder, -isystem has a space, and the
    // folder ends at the next blank.
    const std::regex folder(R"((-I|-isystem )(\S+))");
    const std::string commands = read(build_dir / "compile_commands.json");
    for (auto it = std::sregex_iterator(commands.begin(), commands.end(), folder);
         it != std::sregex_iterator(); ++it) {
        const std::string flag = (*it)[1] == "-I" ? "-I" : "-isystem";
        const std::string dir = (*it)[2];
        if (dir == own) continue;
        // The same folders recur in nearly every compile; each is passed once, with the flag it
        // was first seen with.
        if (std::find(p.arguments.begin(), p.arguments.end(), dir) != p.arguments.end()) continue;
        p.arguments.push_back(flag);
        p.arguments.push_back(dir);
    }
    return p;
}

// `p` is a copy, so the caller's native build stays as it was.
preprocessor browser_build(preprocessor p, const fs::path& stubs) {
    // The browser build's own headers, empty: only where they are found matters here.
    for (const char* name : {"emscripten.h", "emscripten/html5.h", "emscripten/emscripten.h"}) {
        fs::create_directories((stubs / name).parent_path());
        // Opening the stream is what creates the file, or empties one already there.
        std::ofstream{stubs / name};
    }
    // The macro opens the browser branches of the sources. The stub folder goes to the compiler
    // and also to the system folders, so that "emscripten/html5.h" is recognised as emscripten's
    // and not reported as a stray header.
    p.arguments.insert(p.arguments.end(), {"-D__EMSCRIPTEN__=1", "-isystem", stubs.string()});
    p.system.dirs.push_back(fs::weakly_canonical(stubs));
    return p;
}

std::vector<resolved_file> resolve(const preprocessor& p, const fs::path& root,
                                   const std::vector<std::string>& files) {
    // Sized before the threads start: each result goes to the slot of its own file, which needs no
    // lock and keeps the order of `files`.
    std::vector<resolved_file> out(files.size());
    std::size_t next = 0;
    std::mutex taking;
    auto work = [&] {
        for (;;) {
            std::size_t i;
            {
                // Guards only the taking of an index; the slow preprocessor run happens after the
                // lock is released.
                std::lock_guard lock(taking);
                if (next == files.size()) return;
                i = next++;
            }
            out[i] = resolve_one(p, root, files[i]);
        }
    };
    std::vector<std::jthread> workers;
    // hardware_concurrency may answer 0, and the lower bound still gives one worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned w = 0; w < n; ++w) workers.emplace_back(work);
    // Destroying a jthread joins it, so every result is written before `out` is returned.
    workers.clear();
    return out;
}

std::vector<std::string> files_under_src(const fs::path& root, std::vector<std::string>& problems) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string file = entry.path().lexically_relative(root).generic_string();
        // Asked first, because is_regular_file follows a link and would accept its target.
        if (entry.is_symlink())
            problems.push_back(file + " is a symbolic link: a room's files are real files in its own folder");
        else if (entry.is_regular_file())
            files.push_back(file);
    }
    // Directory order is unspecified; sorting keeps the messages in the same order from run to
    // run.
    std::ranges::sort(files);
    return files;
}

// `root` must be absolute and canonical, since the headers found are canonical and are compared
// with it as text. `only` narrows the preprocessor runs; the table and the row of every file are
// checked regardless.
std::vector<std::string> check_tree(const fs::path& root, const std::vector<preprocessor>& builds,
                                    const std::vector<std::string>& only) {
    const auto layers = layers_of(read(root / "ARCHITECTURE.md"));
    if (layers.size() < 2) return {"no layer table under \"## Layers\" in ARCHITECTURE.md"};
    std::vector<std::string> problems = faults_of(layers);
    const auto files = files_under_src(root, problems);
    for (const auto& file : files)
        if (layer_of(layers, file) < 0)
            problems.push_back(file + " is in no row of the layer table in ARCHITECTURE.md");
    // Files without a row were reported just above and are left out here. A break that several
    // builds share is listed once.
    for (const auto& build : builds)
        for (const auto& f : resolve(build, root, only.empty() ? files : only))
            if (layer_of(layers, f.file) >= 0)
                for (auto& problem : breaks_in(layers, root, build.system, f))
                    if (std::ranges::count(problems, problem) == 0) problems.push_back(std::move(problem));
    return problems;
}

}  // namespace layer_check
