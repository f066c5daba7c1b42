#include "sdl/opening_store.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace {

// Until the worker has read the save, the store says it is still reading, which the menu tells
// from a file another program holds; once read, what the save says goes.
TEST(opening_store, says_it_is_still_reading_until_the_save_is_read_then_what_the_save_says) {
    std::promise<std::unique_ptr<platform::store>> reading;
    sdl::opening_store s(reading.get_future(), {.writable = false, .lock_refused = true});
    EXPECT_TRUE(s.still_reading());
    EXPECT_FALSE(s.readable());
    EXPECT_FALSE(s.writable());
    EXPECT_TRUE(s.lock_refused()) << "why it only reads is known before the save is read";

    auto read = std::make_unique<fakes::store>();
    read->put("gems", 40.0);
    read->busy_reads = 1;  // read, then found held by another program
    reading.set_value(std::move(read));
    EXPECT_FALSE(s.still_reading());
    EXPECT_FALSE(s.readable()) << "held elsewhere";
    EXPECT_FALSE(s.still_reading());
    EXPECT_TRUE(s.readable());
    EXPECT_EQ(s.get("gems").number, 40);
}

}  // namespace
