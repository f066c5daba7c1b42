#pragma once
#include <string>

#include "engine/item.h"
#include "language/texts.h"

namespace shell {
class game_root;
}

namespace shell {

// What the game says on screen about its save, in English: the banner shows it translated.
inline constexpr const char* read_only_words =
    language::N_("The game is open in another window: progress made here will not be kept.");
inline constexpr const char* nothing_deleted_words =
    language::N_("Nothing is deleted here: the save belongs to the game open in another window.");
// A copy whose save folder cannot be locked at all only reads its save too: it cannot tell whether
// another copy writes it.
inline constexpr const char* unlocked_words =
    language::N_("The save folder cannot be locked: progress made here will not be kept.");
inline constexpr const char* nothing_deleted_unlocked_words =
    language::N_("Nothing is deleted here: the save folder cannot be locked, so the save is only read.");
inline constexpr const char* delete_later_words =
    language::N_("Another program is using the save: it is deleted when the game starts next.");
inline constexpr const char* waiting_words = language::N_("Waiting for the save: another program is using it.");
inline constexpr const char* reading_words = language::N_("Reading the save: the game goes on once it is in.");

// A banner at the top of a screen that says something about the save. It takes no taps, so the
// screen under it plays on; given a number of display ticks, it goes by itself after them.
class save_notice : public engine::item {
public:
    save_notice(game_root& doc, const std::string& words, int lifetime_ticks = 0);
    // Says `words` (one of the English texts above) in the language spoken.
    void say(const std::string& words);

protected:
    void added_to_stage() override;

private:
    game_root& doc_;
    std::string words_;  // in English: said again in another language when the player switches
    bool told_ = false;
    int lifetime_;
    int ticks_ = 0;
    bool counting_ = false;
};

}  // namespace shell
