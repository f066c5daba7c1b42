// The player's language from the system's tags: gettext's locales and the web's language tags
// alike, and the order of the environment's variables.
#include "platform/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using platform::best_language;

TEST(system_language, each_tag_leads_to_the_games_language_for_it_or_to_english) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> table = {
        {{"pt_BR"}, "pt_BR"},
        {{"pt-BR"}, "pt_BR"},
        {{"pt"}, "pt_BR"},
        {{"pt_PT.UTF-8"}, "pt_BR"},
        {{"zh-Hans"}, "zh_CN"},
        {{"zh_CN"}, "zh_CN"},
        {{"zh-SG"}, "zh_CN"},
        {{"zh"}, "zh_CN"},
        {{"zh-Hans-HK"}, "zh_CN"},
        {{"de_AT.UTF-8"}, "de"},
        {{"de_DE@euro"}, "de"},
        {{"DE-ch"}, "de"},
        {{"fr_CA"}, "fr"},
        {{"es-419"}, "es"},
        {{"it_IT.UTF-8"}, "it"},
        {{"pl"}, "pl"},
        {{"ru_RU.KOI8-R"}, "ru"},
        {{"tr_TR"}, "tr"},
        {{"ja_JP.UTF-8"}, "ja"},
        {{"ko-KR"}, "ko"},
        {{"C"}, "en"},
        {{"POSIX"}, "en"},
        {{"C.UTF-8"}, "en"},
        {{"en_GB.UTF-8"}, "en"},
        {{"xx_YY"}, "en"},
        {{}, "en"},
        {{""}, "en"},
        // The first tag the game has decides; one it lacks leads on to the next.
        {{"nl_NL", "de_DE"}, "de"},
        {{"zh_TW", "ja"}, "ja"},
        {{"zh-Hant", "en"}, "en"},
        {{"en_US", "de"}, "en"},
    };
    for (const auto& [tags, code] : table) {
        std::string shown;
        for (const auto& t : tags) shown += t + " ";
        EXPECT_EQ(best_language(tags), code) << shown;
    }
    // Only the languages offered (those whose catalog is here) are chosen.
    EXPECT_EQ(best_language({"de_DE", "fr_FR"}, {"en", "fr"}), "fr");
    EXPECT_EQ(best_language({"de_DE"}, {"en"}), "en");
}

struct environment : ::testing::Test {
    std::vector<std::pair<std::string, std::string>> saved;
    environment() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            if (v) saved.emplace_back(name, v);
            unsetenv(name);
        }
    }
    ~environment() override {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    }
};

TEST_F(environment, lc_all_outranks_lc_messages_which_outranks_lang_and_language_lists_come_first) {
    EXPECT_TRUE(platform::preferred_language_tags().empty());
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(platform::preferred_language_tags(), std::vector<std::string>{"fr_FR.UTF-8"});
    setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    EXPECT_EQ(platform::preferred_language_tags(), std::vector<std::string>{"de_DE.UTF-8"});
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(platform::preferred_language_tags(), std::vector<std::string>{"ru_RU.UTF-8"});
    setenv("LANGUAGE", "nl:ja:de", 1);
    EXPECT_EQ(platform::preferred_language_tags(),
              (std::vector<std::string>{"nl", "ja", "de", "ru_RU.UTF-8"}));
    EXPECT_EQ(best_language(platform::preferred_language_tags()), "ja");
    // Under the C locale gettext heeds no LANGUAGE list: the game speaks English as the system does.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(platform::preferred_language_tags(), std::vector<std::string>{"C"});
    EXPECT_EQ(best_language(platform::preferred_language_tags()), "en");
}

}  // namespace
