// The script parser converts every argument once; a line it accepts is a line the runner can run.
#include "script/script.h"

#include <gtest/gtest.h>

#include "script/options.h"

namespace {

using namespace script;

// Hands back the step that parse_script makes of a single line. A function that returns a value
// cannot use the ASSERT macros, so both checks only record a failure and carry on; the quit
// fallback keeps front() from being called on an empty vector after a refused line.
script_step only_step(const std::string& line) {
    std::vector<script_line> lines;
    std::string error;
    EXPECT_TRUE(parse_script(line, lines, error)) << line << ": " << error;
    EXPECT_EQ(lines.size(), 1u) << line;
    return lines.empty() ? script_step{step::quit{}} : lines.front().what;
}

}  // namespace

TEST(script, lines_are_converted_when_read) {
    // std::get throws when the variant holds another type, so these lines also check which kind of
    // step the parser chose. 86400000 ms, one day, is the longest wait accepted: the next test has
    // 86400001 refused.
    auto wait = std::get<step::wait>(only_step("wait 86400000"));
    EXPECT_EQ(wait.ms, 86400000);
    // 1e-310 lies below the smallest normal double, about 2.2e-308, yet must be accepted. A
    // conversion that treats underflow like overflow would refuse it along with 1e400.
    auto tap = std::get<step::tap_at>(only_step("tap 1e-310 -5.5"));
    EXPECT_EQ(tap.x, 1e-310);
    EXPECT_EQ(tap.y, -5.5);
    // The same word gives another step type when one path follows it instead of two numbers.
    EXPECT_EQ(std::get<step::tap_item>(only_step("tap level_locked/mc/ok_btn")).path,
              "level_locked/mc/ok_btn");
    // Leading blanks, a trailing comment and the carriage return of a CRLF file must leave the
    // four numbers as they are: 1 + 2 + 3 + 4 = 10.
    auto slide = std::get<step::slide>(only_step("  slide 1 2 3 4   # a comment\r"));
    EXPECT_EQ(slide.x1 + slide.y1 + slide.x2 + slide.y2, 10);
    EXPECT_TRUE(std::get<step::key>(only_step("key back")).back);
    EXPECT_FALSE(std::get<step::focus>(only_step("focus lost")).gained);
    auto clock = std::get<step::clock>(only_step("clock 0 23:59:07"));
    // Packs the fields into one number to compare: 0 * 1000000 + 23 * 10000 + 59 * 100 + 7 =
    // 235907.
    EXPECT_EQ(clock.weekday * 1000000 + clock.hour * 10000 + clock.minute * 100 + clock.second, 235907);
    EXPECT_EQ(std::get<step::quest>(only_step("quest 20")).n, 20);
    auto set_flag = std::get<step::set>(only_step("set game_rated true"));
    EXPECT_EQ(set_flag.field, "game_rated");
    EXPECT_EQ(std::get<bool>(set_flag.value), true);
    // The spelling of the value picks its type, not the field: gems takes a double here and null
    // in the next check.
    EXPECT_EQ(std::get<double>(std::get<step::set>(only_step("set gems -2.5")).value), -2.5);
    EXPECT_TRUE(
        std::holds_alternative<step::null_value>(std::get<step::set>(only_step("set gems null")).value));
    auto window = std::get<step::window>(only_step("window 300 600"));
    EXPECT_EQ(window.w * 10000 + window.h, 3000600);
    EXPECT_TRUE(std::holds_alternative<step::quit>(only_step("quit")));
}

TEST(script, a_line_that_cannot_be_converted_is_malformed_and_named_by_its_number) {
    const std::string wide(100000, 'x');
    const char* bad[] = {
        "clock 3 12:029:0",          // a time of the right length but not HH:MM:SS
        "clock 3 12:00:60",          // no 60th second
        "clock 3 +1:00:00",          // digits only
        "clock 7 10:00:00",          // weekdays are 0 to 6
        "quest 99999999999",         // beyond any whole number the runner counts in
        "quest 0",                   // quests are 1 to 20
        "quest 21",                  //
        "wait 9223372036854775807",  // more virtual time than a run may take in one line
        "wait 86400001",             //
        "wait -5",                   //
        "wait 5ms",                  //
        "tap 1e400 5",               // a coordinate out of double's range
        "tap nan 5",                 // coordinates are finite
        "tap inf 5",                 //
        "tap 100001 5",              // and within reach of the stage
        "tap 1 2 3",                 //
        "tap /abs/path",             //
        "slide 1 2 3",               //
        "key escape",                //
        "focus maybe",               //
        "set gems",                  //
        "set gems twelve",           //
        "quit now",                  //
        "window 0 600",              // a window is 1 to 16384 on each side
        "window 99999999999 600",    //
        "window 300",                //
        "jump",                      //
    };
    for (const char* line : bad) {
        std::vector<script_line> lines;
        std::string error;
        // The bad line comes third, after a good line and an empty one, so the expected number 3
        // also shows that empty lines are counted. Each line gets fresh vectors and strings, and
        // rfind with position 0 matches only at the very start of the error.
        EXPECT_FALSE(parse_script(std::string("wait 1\n\n") + line + "\n", lines, error)) << line;
        EXPECT_EQ(error.rfind("script line 3: ", 0), 0u) << line << ": " << error;
    }
    std::vector<script_line> lines;
    std::string error;
    // The line is 100006 characters long, with the wide word where a coordinate belongs, but its
    // error must stay under 100.
    EXPECT_FALSE(parse_script("tap " + wide + " 5", lines, error));
    EXPECT_LT(error.size(), 100u) << "an error quotes only a short prefix of the line";
}

TEST(script, a_byte_order_mark_at_the_start_is_no_part_of_the_first_line) {
    std::vector<script_line> lines;
    std::string error;
    ASSERT_TRUE(parse_script("\xEF\xBB\xBFwait 5\nquit\n", lines, error)) << error;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(std::get<step::wait>(lines[0].what).ms, 5);
    // On a later line the same three bytes belong to the word, which then names no step.
    EXPECT_FALSE(parse_script("wait 1\n\xEF\xBB\xBFwait 5\n", lines, error))
        << "only at the very start of the file";
}

// An error line quotes outside input: what is not UTF-8, or would steer a terminal, is escaped.
TEST(script, error_lines_escape_bytes_that_are_not_plain_text) {
    // Each input is paired with its exact quoted form. The csi literals are split because a hex
    // escape takes every hex digit that follows, so the 2 would otherwise be read into \x9b. A
    // backslash is doubled so that an input spelling out an escape cannot be mistaken for an
    // escaped byte.
    struct case_ {
        std::string input, quoted;
    } cases[] = {
        {"jump", "\"jump\""},
        {"caf\xC3\xA9", "\"caf\xC3\xA9\""},    // UTF-8 stands as it is
        {"bad\xff\xfe", "\"bad\\xff\\xfe\""},  // not UTF-8
        {"cut\xE2\x82", "\"cut\\xe2\\x82\""},  // a character cut short
        {"\xC0\xAF", "\"\\xc0\\xaf\""},        // an overlong form
        {"esc\x1b[2J", "\"esc\\x1b[2J\""},     // a terminal control
        {"csi\xC2\x9b"
         "2J",
         "\"csi\\xc2\\x9b2J\""},  // the same as a C1 control
        {"back\\slash", "\"back\\\\slash\""},
    };
    for (auto& c : cases) EXPECT_EQ(quote_prefix(c.input), c.quoted) << c.input;
    // The input is 39 + 2 + 2 = 43 bytes. A cut after 40 would split the first two-byte character,
    // so the expected prefix keeps it whole, 41 bytes, and the dots show that more was left out.
    EXPECT_EQ(quote_prefix(std::string(39, 'a') + "\xC3\xA9\xC3\xA9"),
              "\"" + std::string(39, 'a') + "\xC3\xA9...\"")
        << "a prefix never ends inside a character";
    std::vector<script_line> lines;
    std::string error;
    // The parser's own errors must go through the same escaping: the text searched for holds a
    // backslash, an x and two f's, not the raw byte.
    EXPECT_FALSE(parse_script("jump\xff\n", lines, error));
    EXPECT_NE(error.find("\"jump\\xff\""), std::string::npos) << error;
}

TEST(options, every_value_is_checked_before_the_game_starts) {
    // A non-empty error is a piece of text the message must contain, enough to show which option
    // was refused. The seed cases sit at the edge of 64 unsigned bits: 18446744073709551615 is
    // 2^64 - 1 and fits, one more does not, and -1 must not wrap round to it.
    struct case_ {
        std::vector<const char*> args;
        const char* error;  // empty: accepted
    } cases[] = {
        {{"--window", "1024x600", "--seed", "18446744073709551615", "--fullscreen"}, ""},
        {{"--rating-url", "https://example.org/rate?x=1"}, ""},
        {{"--window", "1280x768junk"}, "--window"},
        {{"--window", "1280x"}, "--window"},
        {{"--window", "100x100"}, "--window"},
        {{"--window", "99999999999x768"}, "--window"},
        {{"--window", "20000x768"}, "--window"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--store-dir", ""}, "--store-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--rating-url", "file:///etc/passwd"}, "--rating-url"},
        {{"--rating-url", "javascript:alert(1)"}, "--rating-url"},
        {{"--rating-url", "https://"}, "--rating-url"},
        {{"--live"}, "--live plays a script"},
        {{"--colour"}, "unknown option"},
    };
    for (const auto& c : cases) {
        // The program's name takes the first place, as in main's argv, so the case's own arguments
        // start at index 1.
        std::vector<const char*> argv = {"lane-defence"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        options o;
        std::string error;
        bool ok = parse_options(static_cast<int>(argv.size()), argv.data(), o, error);
        std::string shown = c.args.empty() ? "" : c.args.front();
        if (*c.error == '\0') {
            EXPECT_TRUE(ok) << shown << ": " << error;
        } else {
            EXPECT_FALSE(ok) << shown;
            EXPECT_NE(error.find(c.error), std::string::npos) << shown << ": " << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        }
    }
}
