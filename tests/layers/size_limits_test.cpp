// No file under src/ over 500 lines and no function over 100: past that a file does more than one
// job and a function more than one thing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int most_file_lines = 500, most_function_lines = 100;
// Files over the limits that are let be, each named with why. A file on this list that keeps to
// the limits fails the test, so that it leaves the list as soon as it can.
const std::vector<std::string> let_be = {};

// C++ text with its comments, string and character literals and preprocessor lines blanked out
// (their line breaks kept), so that braces and parentheses are the code's own.
std::string code_only(const std::string& text) {
    std::string out = text;
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < out.size(); ++i)
            if (out[i] != '\n') out[i] = ' ';
    };
    bool line_start = true;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (line_start && c == '#') {  // a directive, continued lines and all
            std::size_t end = i;
            while (end < text.size() && !(text[end] == '\n' && text[end - 1] != '\\')) ++end;
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = text.find('\n', i);
            blank(i, end);
            i = end == std::string::npos ? text.size() : end;
        } else if (text.compare(i, 2, "/*") == 0) {
            const std::size_t end = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end =
                std::min(text.find(close, open), text.size() - close.size()) + close.size();
            blank(i, end);
            i = end;
        } else if (c == '"' ||
                   (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            std::size_t end = i + 1;  // a ' after a digit separates digits: 1'000
            while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
            blank(i, end + 1);
            i = end + 1;
        } else {
            ++i;
        }
        if (i < text.size())
            line_start =
                text[i - 1] == '\n' || (line_start && std::isspace(static_cast<unsigned char>(text[i - 1])));
    }
    return out;
}

struct function_size {
    int line;   // where its head begins, counting from 1
    int lines;  // from there to its closing brace
};

// The functions of a C++ text: each brace block that follows a parameter list outside any other
// function (namespace-level and member functions, lambdas inside them counting as theirs).
std::vector<function_size> functions_of(const std::string& text) {
    const std::string code = code_only(text);
    std::vector<function_size> found;
    enum class block { other, function };
    std::vector<block> open;
    std::vector<int> starts;
    std::size_t head = 0;  // where the text before the next brace began
    auto line_of = [&](std::size_t at) {
        return 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
    };
    const std::regex not_a_function(R"(^\s*(namespace|class|struct|union|enum|extern)\b|=)");
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '{') {
            const bool in_function = std::ranges::count(open, block::function) > 0;
            const std::string before = code.substr(head, i - head);
            const bool is_function = !in_function && before.find(')') != std::string::npos &&
                                     !std::regex_search(before, not_a_function);
            open.push_back(is_function ? block::function : block::other);
            std::size_t first = before.find_first_not_of(" \t\n");
            starts.push_back(line_of(first == std::string::npos ? i : head + first));
            head = i + 1;
        } else if (c == '}' && !open.empty()) {
            if (open.back() == block::function) found.push_back({starts.back(), line_of(i) - starts.back()});
            open.pop_back();
            starts.pop_back();
            head = i + 1;
        } else if (c == ';' && std::ranges::count(open, block::function) == 0) {
            head = i + 1;
        }
    }
    return found;
}

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(size_limits, no_file_under_src_is_too_long_nor_any_function_in_it) {
    const fs::path source_dir = LANE_SOURCE_DIR;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_dir / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().lexically_relative(source_dir).generic_string();
        const std::string text = read(entry.path());
        const auto lines = std::ranges::count(text, '\n');
        const auto functions = functions_of(text);
        const bool over =
            lines > most_file_lines || std::ranges::any_of(functions, [](const function_size& f) {
                return f.lines > most_function_lines;
            });
        ++files;
        if (std::ranges::count(let_be, file)) {
            EXPECT_TRUE(over) << file << " keeps to the limits now: take it off the list of files let be";
            continue;
        }
        EXPECT_LE(lines, most_file_lines) << file << " has " << lines << " lines";
        for (const auto& f : functions)
            EXPECT_LE(f.lines, most_function_lines)
                << "the function at " << file << ":" << f.line << " has " << f.lines << " lines";
    }
    EXPECT_GT(files, 100);
}

TEST(size_limits, functions_are_told_apart_from_other_braces) {
    const std::string text =
        "namespace a {\n"                                       // 1
        "struct s {\n"                                          // 2
        "    int f() const { return 1; }\n"                     // 3
        "    s() : x_{1}, y_(2) {\n"                            // 4
        "    }\n"                                               // 5
        "    int x_, y_;\n"                                     // 6
        "};\n"                                                  // 7
        "const int table[] = {1, 2,\n"                          // 8
        "    3};\n"                                             // 9
        "enum class e { one, two };\n"                          // 10
        "int g(int v)\n"                                        // 11
        "{\n"                                                   // 12
        "    auto h = [&] { return v; };  // } in a comment\n"  // 13
        "    const char* t = \"{ in a string\";\n"              // 14
        "#define BRACE {\n"                                     // 15
        "    return h() + '{' + 1'000;\n"                       // 16
        "}\n"                                                   // 17
        "}  // namespace a\n";                                  // 18
    const auto found = functions_of(text);
    std::vector<std::pair<int, int>> got;
    for (const auto& f : found) got.emplace_back(f.line, f.lines);
    // The constructor's braced member init is taken for a one-line function: a slip on the safe
    // side of the limit.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{3, 0}, {4, 0}, {4, 1}, {11, 6}}));
}

}  // namespace
