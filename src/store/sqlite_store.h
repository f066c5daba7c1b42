#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/store.h"
#include "store/salvage.h"

struct sqlite3;

namespace store {

// The store "aca", kept as one SQLite file, aca.sqlite, in the save folder. Every value is held in
// memory from the moment the store opens; commit() writes the staged ones in one transaction.
// Nothing here throws or stops the game. Every readable value of a damaged file is kept: a file
// with things in it this code did not write is used as it is, a damaged one is set aside and its
// values (every row still readable on its pages) carried into a new file, and only a file with no
// readable value at all leaves the store empty. A journal or WAL file beside the save is played
// into it only when it leaves a healthy save. A folder that cannot be used leaves the store working
// in memory for this run. A file another program holds past the busy timeout is read as soon as
// it is free: until then the store knows nothing of it (readable() is false) and commits wait.
class sqlite_store : public platform::store {
public:
    using log_function = std::function<void(const std::string&)>;
    // read_only: a second copy of the game, which reads the save another copy holds and never
    // writes anything into the folder, damaged files and commits included. read_only_unlocked: the
    // same for a copy whose save folder could not be locked at all, since another copy may write.
    enum class access { read_write, read_only, read_only_unlocked };

    sqlite_store(const std::filesystem::path& folder, log_function log, access how = access::read_write);
    ~sqlite_store() override;
    sqlite_store(const sqlite_store&) = delete;
    sqlite_store& operator=(const sqlite_store&) = delete;

    platform::stored_value get(const std::string& key) const override;
    void set(const std::string& key, const platform::stored_value& v) override;
    bool commit() override;
    void clear() override;
    bool writable() const override { return !read_only_; }
    bool lock_refused() const override { return lock_refused_; }
    bool readable() override;
    bool save_waiting() const override;
    bool cleared() const override { return !wipe_staged_; }

private:
    struct closer {
        void operator()(sqlite3* db) const;
    };
    // ready: the file is in use; salvaged: damaged, but some values were read from it; damaged:
    // nothing could be read from it; unusable: it could not be opened or read at all.
    enum class outcome { ready, salvaged, damaged, unusable };
    // What write() puts down: the staged keys, the same after emptying the table, or the table and
    // every value in a new file.
    enum class write_mode { staged, wipe_then_staged, new_file };
    using database = std::unique_ptr<sqlite3, closer>;

    void open(const std::filesystem::path& folder);
    void open_file(bool existed);
    void open_to_read();
    void wait_for_file();
    outcome connect(bool existed, std::string& why);
    // What a read found that makes the file no save to write in place; `bad_file`: SQLite found
    // it damaged, so there may be more to read past the damage than SQLite reaches.
    struct read_findings {
        std::string damage;
        bool bad_file = false;
        int unreadable_keys = 0;
        void damaged(const std::string& what) {
            damage = what;
            bad_file = true;
        }
    };
    outcome read_all(std::string& why);
    std::optional<outcome> read_start(read_findings& found, std::string& why);
    std::optional<outcome> read_declaration(bool& ours, read_findings& found, std::string& why);
    std::optional<outcome> read_rows(bool ours, read_findings& found, std::string& why);
    outcome read_failure(int rc, std::string& why);
    bool table_in_place(bool declared_as_ours, std::string& damage, bool& bad_file);
    void carry_over(const std::string& what_happened);
    void finish_carry_over();
    bool make_new_file(const std::filesystem::path& p);
    static std::optional<bool> is_damaged(const std::filesystem::path& file);
    void check_strays();
    std::optional<bool> journals_play_well(const std::vector<std::filesystem::path>& strays);
    void set_aside_strays();
    bool left_by_a_start_cut_short(const std::filesystem::path& folder) const;
    static std::filesystem::path set_aside_as_stray(const std::filesystem::path& p);
    static bool holds_healthy_table(sqlite3* db);
    static database open_database(const std::filesystem::path& path, std::string& why,
                                  bool read_only = false);
    static void remove_with_journal(const std::filesystem::path& file);
    void sync_folder();
    static std::string schema_sql();
    bool create_schema();
    static bool is_blank(sqlite3* db);
    bool set_pragmas();
    std::filesystem::path set_aside();
    bool write(write_mode mode);
    bool write_staged();
    bool exec(const char* sql);
    void mark_delete();
    void delete_done();
    void finish_delete_before_exit() noexcept;
    void report_failure(const std::string& what);
    void note(const std::string& line) const noexcept;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    log_function log_;
    bool read_only_ = false;
    bool lock_refused_ = false;
    // The file was busy when it was to be read; every readable() and commit() tries again.
    bool waiting_ = false;
    bool waiting_reported_ = false;
    // The last read failed because another program held the file.
    bool busy_ = false;
    int busy_ms_;
    database db_;
    value_map values_;
    // Keys set since the last commit; a key staged and missing from values_ is to be removed.
    std::unordered_set<std::string> staged_;
    // A clear() that could not reach the file yet; the next commit wipes the table first.
    bool wipe_staged_ = false;
    // The last write found the file held by another program.
    bool write_busy_ = false;
    // A mark of a delete to finish stands beside the save.
    bool delete_marked_ = false;
    bool failure_reported_ = false;
};

}  // namespace store
