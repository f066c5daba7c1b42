// The command line's questions, and the game installed with `cmake --install` under a prefix with
// a space in it, run from there.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

// A status of -1 means the pipe could not be opened or the command did not exit by itself, so it
// can't be confused with an exit code, which lies between 0 and 255.
struct command_result {
    int status = -1;
    std::string out;
};

// Runs a shell command and returns its status and standard output.
command_result run_command(const std::string& cmd) {
    command_result r;
    // Only standard output goes through the pipe. A caller that wants the error messages too ends
    // its command with 2>&1.
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    // The loop has read to the end of the output first, so the command is not cut off while still
    // writing. pclose gives a raw wait status, not an exit code, hence the decoding on the next
    // line.
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Single quotes keep a path with spaces as one shell word. The path itself must hold no single
// quote.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// The options --help names, in its order.
std::vector<std::string> options_in_help(const std::string& help) {
    std::vector<std::string> names;
    // Only a line indented by exactly two spaces and starting with an option counts, so options
    // mentioned inside a description are passed over. The name ends at the first character that is
    // neither a lowercase letter nor a hyphen: "  --seed N" would give --seed.
    std::regex line("\n  (--[a-z-]+)");
    for (std::sregex_iterator it(help.begin(), help.end(), line), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// Width and height from a PNG's header.
std::pair<int, int> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each, so the width is at byte 16 and the height at 20. A file that can't be opened leaves
    // the zeros and gives 0 by 0, which matches no icon size.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // PNG numbers have their highest byte first: the bytes 0, 0, 1, 0 make 1 << 8, which is 256.
    auto word = [&](int at) { return h[at] << 24 | h[at + 1] << 16 | h[at + 2] << 8 | h[at + 3]; };
    return {word(16), word(20)};
}

// There is no key or quit at the end, so play() can append its shot line and still find the level
// select open.
const char* play_script = "tap 400 240\ntap 400 240\ntap 400 240\ntap play_btn\nwait 1000\n";

// The languages of po/LINGUAS, whose catalogs the install carries.
std::vector<std::string> game_languages() {
    // Each word between blanks counts as a language code, so a remark written in that file would
    // count as codes too. An empty file gives an empty list.
    std::ifstream linguas(fs::path(LANE_SOURCE_DIR) / "po/LINGUAS");
    return {std::istream_iterator<std::string>(linguas), {}};
}

}  // namespace

TEST(command_line, help_and_version_answer_on_standard_output_and_unknown_options_stay_refused) {
    const std::string game = quoted(LANE_BINARY);
    auto help = run_command(game + " --help");
    EXPECT_EQ(help.status, 0);
    // The whole list is compared, order included, so an option added to the help, removed or moved
    // must be changed here as well.
    auto names = options_in_help(help.out);
    EXPECT_EQ(names,
              (std::vector<std::string>{"--store-dir", "--seed", "--rating-url", "--window", "--fullscreen",
                                        "--data-dir", "--lang", "--script", "--live", "--help", "--version"}))
        << help.out;

    auto version = run_command(game + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("lane-defence ") + LANE_VERSION + "\n");

    // One letter more than --version: an option must match in full, not just by its beginning.
    auto unknown = run_command(game + " --versions 2>&1");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.out.find("--versions"), std::string::npos) << unknown.out;
}

// Every match of the first group of `pattern` in `text`, in order.
std::vector<std::string> all_matches(const std::string& text, const std::string& pattern) {
    // The pattern must have a group, since the text of group 1 is what is returned. Matches don't
    // overlap, and repeats are kept.
    std::vector<std::string> found;
    std::regex re(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        found.push_back((*it)[1]);
    return found;
}

// What the manual page promises must cover what the help, the README and the option parser know:
// every option (also one the help leaves out), every script verb, and every number that bounds a
// value.
TEST(command_line, the_manual_page_describes_every_option_verb_and_range_that_help_and_readme_name) {
    const fs::path source = LANE_SOURCE_DIR;
    const std::string help = run_command(quoted(LANE_BINARY) + " --help").out;
    const std::string readme = read_text(source / "README.md");
    const std::string page = read_text(source / "dist" / "lane-defence.6.in");
    // Everything from the Options heading to the end of the README. If the heading is renamed,
    // find returns npos and substr throws, which fails the test.
    const std::string readme_options = readme.substr(readme.find("\n## Options\n"));
    ASSERT_NE(readme_options.find("`wait MS`"), std::string::npos) << "README lists no script verbs";
    // The page's words, without roff's escapes.
    std::string plain = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
    // With the font changes already removed, \fB\-\-seed\fR ends up as --seed. Entries are looked
    // up in the raw page, numbers and bounds in this plain text.
    plain = std::regex_replace(plain, std::regex(R"(\\-)"), "-");

    // Three sources are merged: the help, the README's "[--name" notation, and comparisons of the
    // form a == "--name" in the parser's source. The last finds options that the help leaves out,
    // but only while the parser is written that way.
    std::set<std::string> options;
    for (const auto& from :
         {options_in_help(help), all_matches(readme_options, R"(\[(--[a-z-]+))"),
          all_matches(read_text(source / "src/script/options.cpp"), R"#(a == "(--[a-z-]+)")#")})
        options.insert(from.begin(), from.end());
    // Guards against a pattern that no longer matches its source: with too few names the loop
    // below would pass without checking much.
    EXPECT_GE(options.size(), 11u);
    for (const auto& name : options) {
        // The page writes hyphens as \-, so --seed is looked up as \-\-seed.
        const std::string roff = std::regex_replace(name, std::regex("-"), "\\-");
        // An option that stands alone has a .B line ending right after its name. One with a value
        // has a .BI line, where a space and the value follow.
        EXPECT_TRUE(page.find("\n.B " + roff + "\n") != std::string::npos ||
                    page.find("\n.BI " + roff + " ") != std::string::npos)
            << name << " has no entry under OPTIONS";
    }

    const auto verbs = all_matches(readme_options, R"(`([a-z]+)[ `][^`]*`)");
    for (const char* verb : {"wait", "tap", "slide", "key", "focus", "clock", "set", "quest", "window",
                             "shot", "dump", "quit"}) {
        EXPECT_NE(std::find(verbs.begin(), verbs.end(), verb), verbs.end()) << verb << " is not in README";
        // The verb must be the first word of a bold line and be followed by a blank, a quote or a
        // line end, so a longer word that merely begins with "set" is no entry for set.
        EXPECT_TRUE(std::regex_search(page, std::regex(std::string("\n\\.B[IR]? \"?") + verb + "[ \"\n]")))
            << "the script verb " << verb << " has no entry of its own";
    }
    // These words need no entry of their own: standing anywhere in the page as a whole word is
    // enough.
    for (const char* words : {"money", "lives", "true", "false", "null", "back", "other", "lost", "gained"})
        EXPECT_TRUE(std::regex_search(
            page, std::regex(std::string("\n\\.BR? ") + words + "[ \n,]|\\b" + words + "\\b")))
            << words;

    // Bounds: every number of two or more digits the help and README's options give.
    for (const auto& number : all_matches(help + readme_options, R"((\d\d+(x\d+)?))"))
        EXPECT_NE(plain.find(number), std::string::npos) << number << " is not in the manual page";
    // The scan above takes 1280x768 as one piece but skips single digits, so ranges such as 1 to
    // 20 are spelled out here. Each phrase must stand in the page word for word, on one line.
    for (const char* bound : {"160", "96 to 16384", "1 to 16384", "1 to 20", "6 for Saturday", "1 MiB"})
        EXPECT_NE(plain.find(bound), std::string::npos) << bound << " is not in the manual page";
}

// Each test gets a new fixture object and so a fresh install in its own folder, which lets a test
// change permissions or delete installed files without disturbing the others. SetUp fills in the
// paths, and play() runs the installed binary as often as the test needs.
class installed_game : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = dir.path / "games folder" / "usr";
        auto r = run_command(std::string("'") + LANE_CMAKE + "' --install " + quoted(LANE_BUILD_DIR) +
                             " --prefix " + quoted(prefix) + " 2>&1");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // half-made install.
        ASSERT_EQ(r.status, 0) << r.out;
        game = prefix / LANE_INSTALL_BINDIR / "lane-defence";
        data = prefix / LANE_DATA_INSTALL_DIR;
    }

    // Plays through to the level select with the installed binary; extra flags may follow.
    game_run play(const std::string& flags = "") {
        // Every call has its own folder and thus its own store, so no run loads what an earlier
        // one saved. The first call uses "run 1" and shot-1.png.
        auto run_dir = dir.path / ("run " + std::to_string(++runs));
        fs::create_directories(run_dir);
        shot = dir.path / ("shot-" + std::to_string(runs) + ".png");  // script words hold no spaces
        // The unnamed stream is destroyed at the end of this statement, which writes the script
        // out and closes it before the game starts.
        std::ofstream(run_dir / "play.script") << play_script << "shot " << shot.string() << "\n";
        // The dummy drivers let the game run on a machine with no display or sound device.
        auto r = run_command("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + quoted(game) + " --script " +
                             quoted(run_dir / "play.script") + " --store-dir " + quoted(run_dir / "store") +
                             " " + flags + " 2>&1");
        return {r.status, r.out};
    }

    temp_dir dir;
    // SetUp sets the first three. shot belongs to the latest play() call, so look at the picture
    // before playing again.
    fs::path prefix, game, data, shot;
    int runs = 0;
};

TEST_F(installed_game, puts_every_file_in_its_standard_place) {
    for (const fs::path& file :
         {game, data / "fonts/DejaVuSans-Bold.ttf",
          prefix / "share/applications/com.example.lanedefence.desktop",
          prefix / "share/metainfo/com.example.lanedefence.metainfo.xml",
          prefix / "share/man/man6/lane-defence.6.gz", prefix / "share/doc/lane-defence/copyright",
          prefix / "share/doc/lane-defence/changelog.gz"})
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    // A bundled font comes with its licence; a link to the system's copy leaves that to the system.
    const fs::path font = data / "fonts/DejaVuSans-Bold.ttf", licence = data / "fonts/LICENSE-DejaVu.txt";
    if (std::string(LANE_SYSTEM_FONT).empty()) {
        EXPECT_FALSE(fs::is_symlink(font));
        EXPECT_NE(read_text(licence).find("Bitstream Vera Fonts Copyright"), std::string::npos);
    } else {
        // canonical follows links on both sides, so the check holds even where the system's font
        // path is itself a link.
        EXPECT_EQ(fs::canonical(font), fs::canonical(LANE_SYSTEM_FONT));
        EXPECT_FALSE(fs::exists(licence));
    }
    for (const auto& code : game_languages()) EXPECT_TRUE(fs::is_regular_file(data / "locale" / (code + ".mo"))) << code;
    const fs::path cjk_font = data / "fonts/NotoSansCJK-Bold.ttc";
    if (std::string(LANE_CJK_FONT).empty()) {
        // exists alone would follow a link and call a dangling one absent. symlink_status looks at
        // the entry itself, so a leftover broken link fails here.
        EXPECT_FALSE(fs::exists(fs::symlink_status(cjk_font)));
    } else if (fs::exists(LANE_CJK_FONT)) {
        // Checked only where the configured font is present on this machine, since canonical
        // throws for a path that does not exist.
        EXPECT_EQ(fs::canonical(cjk_font), fs::canonical(LANE_CJK_FONT));
    }

    // The manual page names the data where this install put them, not where the build expected them.
    auto page = run_command("gzip -dc " + quoted(prefix / "share/man/man6/lane-defence.6.gz"));
    ASSERT_EQ(page.status, 0);
    const std::string roff_font = std::regex_replace(font.string(), std::regex("-"), "\\-");
    EXPECT_NE(page.out.find("\n.I " + roff_font + "\n"), std::string::npos) << page.out;
    // Any @ fails this, so the page's own text must do without that character too.
    EXPECT_EQ(page.out.find("@"), std::string::npos) << "a placeholder is left in the manual page";
    std::set<int> sizes;
    for (const auto& entry : fs::directory_iterator(prefix / "share/icons/hicolor")) {
        // stoi reads the leading digits and stops at the x, so 48x48 gives 48, and the comparison
        // below then checks the full name. A folder whose name starts with no number makes stoi
        // throw and fails the test.
        int px = std::stoi(entry.path().filename().string());
        sizes.insert(px);
        EXPECT_EQ(entry.path().filename().string(), std::to_string(px) + "x" + std::to_string(px));
        EXPECT_EQ(png_size(entry.path() / "apps/lane-defence.png"), std::make_pair(px, px));
    }
    // Comparing whole sets catches a size too many as well as one missing.
    EXPECT_EQ(sizes, (std::set<int>{48, 64, 96, 128, 256, 512}));
    const std::string entry = read_text(prefix / "share/applications/com.example.lanedefence.desktop");
    // The line breaks on both sides pin the whole line: the bare command name, with no path or
    // arguments.
    EXPECT_NE(entry.find("\nExec=lane-defence\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=lane-defence\n"), std::string::npos);
    EXPECT_NE(entry.find("\nCategories=Game;StrategyGame;\n"), std::string::npos);
}

TEST_F(installed_game, carries_its_metadata_in_every_language_of_the_metadata_catalogs) {
    std::ifstream linguas(fs::path(LANE_SOURCE_DIR) / "po/metadata/LINGUAS");
    std::vector<std::string> languages{std::istream_iterator<std::string>(linguas), {}};
    // An empty list would let the loop below pass without checking a single language. A new
    // metadata language means raising this number.
    ASSERT_EQ(languages.size(), 11u);
    const std::string entry = read_text(prefix / "share/applications/com.example.lanedefence.desktop");
    const std::string metainfo = read_text(prefix / "share/metainfo/com.example.lanedefence.metainfo.xml");
    // Returns the heading and the line under it. The heading with its line break is 9 characters
    // long, so the search for the end of the summary starts at at + 9. A page without the heading
    // gives an empty string.
    auto name_line = [](const fs::path& page) {
        auto text = run_command("gzip -dc " + quoted(page)).out;
        auto at = text.find(".SH NAME\n");
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at + 9) - at);
    };
    const std::string english = name_line(prefix / "share/man/man6/lane-defence.6.gz");
    EXPECT_EQ(english, ".SH NAME\nlane-defence \\- hold five lanes against the zombies");
    for (const auto& code : languages) {
        // The line break before the key keeps GenericName[xx] from passing for Name[xx].
        for (const char* key : {"Name", "GenericName", "Comment", "Keywords"})
            EXPECT_NE(entry.find(std::string("\n") + key + "[" + code + "]="), std::string::npos) << key << " " << code;
        for (const char* element : {"<summary xml:lang=\"", "<p xml:lang=\""})
            EXPECT_NE(metainfo.find(element + code + "\">"), std::string::npos) << element << " " << code;
        // The page is the English one but for its summary, which whatis and apropos show.
        const auto page = prefix / "share/man" / code / "man6/lane-defence.6.gz";
        const std::string local = name_line(page);
        // A translated summary must keep the program's name and dash but differ from the English,
        // so a page installed untranslated fails.
        EXPECT_TRUE(local.starts_with(".SH NAME\nlane-defence \\- ") && local != english) << code << ": " << local;
        // Comparing the number of section headings shows a translated page that lost or gained a
        // section.
        EXPECT_EQ(run_command("gzip -dc " + quoted(page) + " | grep -c '^\\.SH '").out,
                  run_command("gzip -dc " + quoted(prefix / "share/man/man6/lane-defence.6.gz") + " | grep -c '^\\.SH '").out);
    }
}

TEST_F(installed_game, plays_from_its_own_data_even_read_only_and_honours_another_data_dir) {
    // Copied while it can still be: a copy of a read-only folder is read-only, and only root
    // writes into one.
    auto copy = dir.path / "copied data";
    fs::copy(data, copy, fs::copy_options::recursive);
    // Without write permission on a folder an ordinary user can neither add nor remove entries in
    // it. The call is not recursive, so fonts needs its own.
    fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(data / "fonts", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    auto installed = play();
    EXPECT_EQ(installed.status, 0) << installed.log;
    // A picture this large has something drawn on it. If no shot was written, file_size throws and
    // the test fails as well.
    EXPECT_GT(fs::file_size(shot), 10000u);
    // Only what the install put there: fonts/, and locale/ once there are catalogs.
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(data)) entries.insert(entry.path().filename().string());
    const std::set<std::string> expected =
        game_languages().empty() ? std::set<std::string>{"fonts"} : std::set<std::string>{"fonts", "locale"};
    EXPECT_EQ(entries, expected);

    auto empty = dir.path / "no data";
    fs::create_directories(empty);
    // The installed font is still in place here, yet the run must fail: a folder named with
    // --data-dir replaces the installed data and does not add to it.
    auto elsewhere = play("--data-dir " + quoted(empty));
    EXPECT_EQ(elsewhere.status, 2);
    EXPECT_NE(elsewhere.log.find("font"), std::string::npos) << elsewhere.log;

    auto copied = play("--data-dir " + quoted(copy));
    EXPECT_EQ(copied.status, 0) << copied.log;
    // Needed before the font can be deleted below, because removing a file takes write permission
    // on its folder.
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(data / "fonts", fs::perms::owner_write, fs::perm_options::add);

    // Without its installed font the game has nothing else to fall back on.
    fs::remove(data / "fonts" / "DejaVuSans-Bold.ttf");
    // Run without --data-dir, so the game looks in its installed folder, where the font is now
    // gone.
    auto without = play();
    EXPECT_EQ(without.status, 2);
    EXPECT_NE(without.log.find("font"), std::string::npos) << without.log;
}
