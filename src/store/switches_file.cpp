#include "store/switches_file.h"

#include <fstream>
#include <system_error>

namespace store {

namespace {

// More than the two lines could ever need: a bigger file is not ours, and is not read.
constexpr std::streamsize longest_file = 64;

std::string text_of(const platform::sound_switches& s) {
    return std::string(s.music ? "music on\n" : "music off\n") +
           (s.effects ? "effects on\n" : "effects off\n");
}

}  // namespace

switches_file::switches_file(std::filesystem::path folder, log_function log, std::function<bool()> may_write)
    : file_(std::move(folder) / file_name), log_(std::move(log)), may_write_(std::move(may_write)) {}

platform::sound_switches switches_file::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return {};
    std::ifstream in(file_, std::ios::binary);
    std::string text(longest_file + 1, '\0');
    in.read(text.data(), longest_file + 1);
    text.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    if (text.size() <= static_cast<std::size_t>(longest_file))
        for (bool music : {true, false})
            for (bool effects : {true, false})
                if (text == text_of({music, effects})) return {music, effects};
    if (log_) log_("Sound switches in " + file_.string() + " could not be read; music and effects are on");
    return {};
}

void switches_file::save(const platform::sound_switches& s) {
    if (may_write_ && !may_write_()) return;
    // Written whole beside the file, then moved over it, so a stop halfway never leaves half a file.
    std::filesystem::path part = file_;
    part += ".new";
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text_of(s);
        out.flush();
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(part, file_, ec);
    if (ok && !ec) return;
    std::filesystem::remove(part, ec);
    if (!told_unwritable_ && log_)
        log_("Sound switches cannot be written to " + file_.string() + "; they last for this run");
    told_unwritable_ = true;
}

}  // namespace store
