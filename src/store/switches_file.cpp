#include "store/switches_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace store {

namespace fs = std::filesystem;

namespace {

// Far more than every setting could need: a bigger file is not ours, and is not read.
constexpr std::size_t longest_file = 16 * 1024;
constexpr int max_aside_names = 10000;

std::optional<bool> switch_of(std::string_view value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

// Reads the whole file without waiting on it: a FIFO or device at the name is not ours. Nothing
// for a missing file; `damaged` for one that is there and cannot be read as a settings file.
std::optional<std::string> read_file(const fs::path& file, bool& damaged) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file, or a missing folder (or a file in its place), is no settings yet.
        damaged = errno != ENOENT && errno != ENOTDIR;
        return std::nullopt;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > longest_file) {
        damaged = true;
    } else {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0 && text.size() <= longest_file)
            text.append(buffer, static_cast<std::size_t>(got));
        damaged = got < 0 || text.size() > longest_file;
    }
    ::close(fd);
    if (damaged) return std::nullopt;
    return text;
}

}  // namespace

switches_file::switches_file(fs::path folder, log_function log, std::function<bool()> may_write)
    : file_(std::move(folder) / file_name), log_(std::move(log)), may_write_(std::move(may_write)) {}

std::string switches_file::text_of(const platform::settings& s) {
    std::string text =
        std::string(s.music ? "music on\n" : "music off\n") + (s.effects ? "effects on\n" : "effects off\n");
    for (const auto& [name, value] : s.named) {
        if (!platform::settings::valid_name(name) || !platform::settings::valid_value(value)) continue;
        text += name;
        if (!value.empty()) text += " " + value;
        text += "\n";
    }
    return text;
}

std::optional<platform::settings> switches_file::settings_of(std::string_view text) {
    platform::settings s;
    bool music_seen = false, effects_seen = false;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty()) continue;
        std::size_t space = line.find(' ');
        std::string_view name = line.substr(0, space);
        std::string_view value =
            space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
        if (name == "music" || name == "effects") {
            bool& seen = name == "music" ? music_seen : effects_seen;
            auto on = switch_of(value);
            if (seen || !on) return std::nullopt;
            seen = true;
            (name == "music" ? s.music : s.effects) = *on;
            continue;
        }
        if (!platform::settings::valid_name(name) || !platform::settings::valid_value(value))
            return std::nullopt;
        s.named.emplace_back(name, value);
    }
    if (!music_seen || !effects_seen) return std::nullopt;
    return s;
}

platform::settings switches_file::load_settings() {
    bool damaged = false;
    auto text = read_file(file_, damaged);
    std::optional<platform::settings> s;
    if (text) s = settings_of(*text);
    if (s) return *s;
    if ((damaged || text) && !told_damaged_)
        note("Sound switches in " + file_.string() + " could not be read; music and effects are on");
    told_damaged_ = told_damaged_ || damaged || text;
    return {};
}

void switches_file::save_settings(const platform::settings& s) {
    if (may_write_ && !may_write_()) return;
    if (write_whole(text_of(s))) return;
    if (!told_unwritable_)
        note("Sound switches cannot be written to " + file_.string() + "; they last for this run");
    told_unwritable_ = true;
}

// Written whole beside the file, then moved over it, so a stop halfway never leaves half a file.
// The file beside it is always made new and never through a link: whatever is already at its name
// (another program's file, a link elsewhere, a write cut short) is set aside under a name of its
// own, never written into or deleted.
bool switches_file::write_whole(const std::string& text) {
    const fs::path part = fs::path(file_) += ".new";
    int fd = -1;
    for (int tries = 0; tries < 2 && fd < 0; ++tries) {
        fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) break;
        std::error_code ec;
        for (int n = 1; n <= max_aside_names; ++n) {
            const fs::path aside = fs::path(part) += ".stray-" + std::to_string(n);
            // Free only where nothing at all stands, not even a dangling link.
            if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
            fs::rename(part, aside, ec);
            if (!ec)
                note("Sound switches: " + part.string() + " was not made by this game; set aside as " +
                     aside.string());
            break;
        }
    }
    if (fd < 0) return false;
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        ok = wrote > 0;
        if (ok) done += static_cast<std::size_t>(wrote);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(part, file_, ec);
    if (ok && !ec) return true;
    // Ours: made just now by this very call.
    fs::remove(part, ec);
    return false;
}

void switches_file::note(const std::string& line) {
    try {
        if (log_) log_(line);
    } catch (...) {
        // A log that fails must not take the settings down with it.
    }
}

}  // namespace store
