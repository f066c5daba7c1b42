#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>

// A private temporary folder for one fuzzing process, emptied for every input and removed at exit.
// It lies in memory where the system offers a place, since every save syncs to its disk.
class fuzz_folder {
public:
    fuzz_folder() {
        std::error_code ec;
        auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                  : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~fuzz_folder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // The folder, empty.
    const std::filesystem::path& fresh() {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec))
            std::filesystem::remove_all(entry.path(), ec);
        return path_;
    }

private:
    std::filesystem::path path_;
};
