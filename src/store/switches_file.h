#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sound_switches.h"

namespace store {

// The sound switches in the text file sound-switches.txt beside the save: two lines, "music on"
// or "music off" and "effects on" or "effects off". Its name shares nothing with the save's, so the
// save's handling of the files beside it (journals, damaged copies set aside) never touches it.
// Anything else in the file reads as both on, with one line in the log; a file that cannot be
// written says so once in the log and the switches last for this run.
class switches_file : public platform::switches_file {
public:
    using log_function = std::function<void(const std::string&)>;
    // `may_write` is asked before every write: a copy of the game that must leave the files alone
    // answers false.
    switches_file(std::filesystem::path folder, log_function log, std::function<bool()> may_write = {});

    platform::sound_switches load() override;
    void save(const platform::sound_switches& s) override;

    static constexpr const char* file_name = "sound-switches.txt";

private:
    std::filesystem::path file_;
    log_function log_;
    std::function<bool()> may_write_;
    bool told_unwritable_ = false;
};

}  // namespace store
