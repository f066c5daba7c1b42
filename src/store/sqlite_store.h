#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/store.h"

struct sqlite3;

namespace store {

// The store "aca", kept as one SQLite file, aca.sqlite, in the save folder. Every value is held in
// memory from the moment the store opens; commit() writes the staged ones in one transaction.
// Nothing here throws or stops the game. Every readable value of a damaged file is kept: a file
// with things in it this code did not write is used as it is, a damaged one is set aside and its
// values carried into a new file, and only a file with no readable value at all leaves the store
// empty. A folder that cannot be used leaves the store working in memory for this run.
class sqlite_store : public platform::store {
public:
    using log_function = std::function<void(const std::string&)>;

    sqlite_store(const std::filesystem::path& folder, log_function log);
    ~sqlite_store() override;
    sqlite_store(const sqlite_store&) = delete;
    sqlite_store& operator=(const sqlite_store&) = delete;

    platform::stored_value get(const std::string& key) const override;
    void set(const std::string& key, const platform::stored_value& v) override;
    void commit() override;
    void clear() override;

private:
    struct closer {
        void operator()(sqlite3* db) const;
    };
    // ready: the file is in use; salvaged: damaged, but some values were read from it; damaged:
    // nothing could be read from it; unusable: it could not be opened or read at all.
    enum class outcome { ready, salvaged, damaged, unusable };

    void open(const std::filesystem::path& folder);
    outcome connect(bool existed, std::string& why);
    outcome read_all(std::string& why);
    bool table_in_place(std::string& damage);
    void carry_over(const std::string& why);
    bool create_schema();
    bool is_blank();
    bool set_pragmas();
    std::filesystem::path set_aside();
    bool write(bool wipe);
    bool write_staged();
    bool exec(const char* sql);
    void report_failure(const std::string& what);
    void note(const std::string& line) const noexcept;

    std::filesystem::path file_;
    log_function log_;
    std::unique_ptr<sqlite3, closer> db_;
    std::unordered_map<std::string, platform::stored_value> values_;
    // Keys set since the last commit; a key staged and missing from values_ is to be removed.
    std::unordered_set<std::string> staged_;
    // A clear() that could not reach the file yet; the next commit wipes the table first.
    bool wipe_staged_ = false;
    bool failure_reported_ = false;
};

}  // namespace store
