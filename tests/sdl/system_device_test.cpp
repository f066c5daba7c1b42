/*
 * Checks two small pieces with no game around them: which strings count as a web address, and how
 * a clock that was set by hand runs on with a millisecond counter that the test owns.
 */
#include <gtest/gtest.h>

#include "platform/web_address.h"
#include "script/script_clock.h"

TEST(web_address, only_plain_http_and_https_addresses_may_open_a_browser) {
    struct case_ {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.org/rate", true},
        {"HTTP://example.org", true},
        {"http://example.org/a?b=c&d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"https://example.org/\"; rm -rf", false},
        {"", false},
        {"ftp://example.org", false},
        {" https://example.org", false},
    };
    for (auto& c : cases) EXPECT_EQ(platform::is_web_address(c.address), c.opens) << c.address;
}

TEST(script_clock, a_set_time_runs_on_with_virtual_time_and_wraps_the_week) {
    std::int64_t ms = 5000;
    // The lambda reads ms by reference, so adding to ms is what moves the clock: 23:59:58 plus
    // 1500 ms still shows second 59, and 1000 ms more, 2500 in total, crosses midnight to 0:00:00.
    script::script_clock clock([&] { return ms; });
    clock.set(6, 23, 59, 58);
    ms += 1500;
    auto t = clock.now();
    EXPECT_EQ(t.weekday, 6);
    EXPECT_EQ(t.second, 59);
    ms += 1000;
    t = clock.now();
    EXPECT_EQ(t.weekday, 0);  // Saturday night rolls over into Sunday
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
}
