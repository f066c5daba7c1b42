#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sound_switches.h"

namespace store {

// The settings in the text file sound-switches.txt beside the save, one named line each:
// "music on" or "music off", "effects on" or "effects off", then every other setting ("speed 2",
// "losses 3 2", ...) in the order it was set, lines this game does not know kept as they are. Its
// name shares nothing with the save's, so the save's handling of the files beside it (journals,
// damaged copies set aside) never touches it. A file without both switches, or that is not text
// of lines, reads as both on with one line in the log; a file that cannot be written says so once
// in the log and the settings last for this run.
class switches_file : public platform::switches_file {
public:
    using log_function = std::function<void(const std::string&)>;
    // `may_write` is asked before every write: a copy of the game that must leave the files alone
    // answers false.
    switches_file(std::filesystem::path folder, log_function log, std::function<bool()> may_write = {});

    platform::settings load_settings() override;
    void save_settings(const platform::settings& s) override;

    static constexpr const char* file_name = "sound-switches.txt";

    // The file's text for `s`, and `s` again from that text (nothing for text that is not a
    // settings file).
    static std::string text_of(const platform::settings& s);
    static std::optional<platform::settings> settings_of(std::string_view text);

private:
    bool write_whole(const std::string& text);
    void note(const std::string& line);

    std::filesystem::path file_;
    log_function log_;
    std::function<bool()> may_write_;
    bool told_unwritable_ = false;
    bool told_damaged_ = false;
};

}  // namespace store
