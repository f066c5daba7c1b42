// Fuzz target: whatever a save file holds, opening it, loading it and showing every screen with
// it neither crashes nor loses the values it could read. The first byte chooses the form of the
// input: the raw bytes of the file, rows written under the store's own schema, those rows with
// bytes of the file overwritten anywhere, or those rows with a journal or WAL file beside them
// (bytes of the input, or one caught in the middle of a change to the save or another database).
// Bits of the same byte add a zeroed sector at the start of a page, something at the lock file's
// name (a pipe, a folder, a link to nowhere, bytes) and something at the carry file's (bytes, a
// copy of the save, a pipe): none of them may hang the game or lose what it could read.
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/scheduler.h"
#include "engine/stage.h"
#include "fuzz_folder.h"
#include "shell/game_root.h"
#include "store/sqlite_store.h"
#include "store/store_lock.h"
#include "support/fake_platform.h"
#include "wiring/switchboard.h"

namespace {

using platform::stored_value;

// Reads the input a byte or a few at a time; past its end everything reads as zero.
struct reader {
    const std::uint8_t* at;
    std::size_t left;
    std::uint8_t byte() {
        if (left == 0) return 0;
        --left;
        return *at++;
    }
    std::string bytes(std::size_t n) {
        n = std::min(n, left);
        std::string out(reinterpret_cast<const char*>(at), n);
        at += n;
        left -= n;
        return out;
    }
};

// Rows of the table `entries`: keys mostly the save's own, kinds and values of every type.
void write_rows(const std::filesystem::path& file, reader in) {
    { store::sqlite_store create(file.parent_path(), {}); }
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    profile::player_profile names;
    auto fields = names.saved_fields();
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", -1, &put,
                       nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    static const char* const kinds[] = {"flag", "number", "other", ""};
    while (in.left > 0 && put != nullptr) {
        std::uint8_t k = in.byte();
        std::string key = k < 224 ? fields[k % fields.size()].key : in.bytes(k - 224);
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::uint8_t kind = in.byte();
        sqlite3_bind_text(put, 2, kinds[kind % 4], -1, SQLITE_STATIC);
        std::uint8_t type = in.byte();
        if (type % 5 == 0) {
            sqlite3_bind_int64(put, 3, static_cast<std::int8_t>(in.byte()));
        } else if (type % 5 == 1) {
            double d = 0;
            std::string raw = in.bytes(sizeof d);
            std::memcpy(&d, raw.data(), raw.size());
            sqlite3_bind_double(put, 3, d);
        } else if (type % 5 == 2) {
            std::string text = in.bytes(in.byte() % 16);
            sqlite3_bind_text(put, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else if (type % 5 == 3) {
            std::string blob = in.bytes(in.byte() % 16);
            sqlite3_bind_blob(put, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(put, 3);
        }
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(put);
    sqlite3_close(db);
}

// Overwrites bytes of the file at offsets the input chooses (anywhere in it, headers and pages).
void damage(const std::filesystem::path& file, reader& in) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return;
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    if (f == nullptr) return;
    for (int spots = 1 + in.byte() % 8; spots > 0 && in.left > 0; --spots) {
        std::uint32_t at = static_cast<std::uint32_t>(in.byte()) << 16 | in.byte() << 8 | in.byte();
        std::string bytes = in.bytes(1 + in.byte() % 64);
        std::fseek(f, static_cast<long>(at % size), SEEK_SET);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    }
    std::fclose(f);
}

// A journal or WAL beside the save: raw bytes, or a real one of a change caught half-way, to the
// save itself or to another database.
void put_stray(const std::filesystem::path& file, reader& in) {
    const std::uint8_t how = in.byte();
    const char* suffix = how % 2 == 0 ? "-journal" : "-wal";
    auto beside = [&](const std::filesystem::path& p) {
        std::filesystem::path out = p;
        out += suffix;
        return out;
    };
    if (how / 2 % 3 == 0) {
        std::FILE* out = std::fopen(beside(file).c_str(), "wb");
        if (out == nullptr) return;
        std::string bytes = in.bytes(in.left);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        return;
    }
    const bool own = how / 2 % 3 == 1;
    const auto other = file.parent_path() / "other.db";
    if (own) std::filesystem::copy_file(file, other);
    sqlite3* db = nullptr;
    if (sqlite3_open(other.c_str(), &db) == SQLITE_OK) {
        std::string sql =
            how % 2 == 0 ? "PRAGMA synchronous=OFF; PRAGMA cache_size=2;" : "PRAGMA journal_mode=WAL;";
        sql += own ? "" : "CREATE TABLE IF NOT EXISTS scores(name TEXT, points);";
        if (how % 2 == 0) sql += "BEGIN;";
        sql +=
            own ? "UPDATE entries SET value = NULL;" : "INSERT INTO scores VALUES('ann', randomblob(3000));";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        std::error_code ec;
        std::filesystem::copy_file(beside(other), beside(file), ec);
    }
    sqlite3_close(db);
}

// Zeroes the first sector of a page of the file the input chooses.
void zero_sector(const std::filesystem::path& file, reader& in) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size < 4096) return;
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    if (f == nullptr) return;
    const std::string zeros(512, '\0');
    std::fseek(f, static_cast<long>(in.byte() % (size / 4096) * 4096), SEEK_SET);
    std::fwrite(zeros.data(), 1, zeros.size(), f);
    std::fclose(f);
}

// Something other than a file the game made at one of its names beside the save.
void put_beside(const std::filesystem::path& file, const char* suffix, reader& in) {
    std::filesystem::path at = file;
    at += suffix;
    std::error_code ec;
    switch (in.byte() % 5) {
        case 0:
            ::mkfifo(at.c_str(), 0644);
            break;
        case 1:
            std::filesystem::create_directory(at, ec);
            break;
        case 2:
            std::filesystem::create_symlink(file.parent_path() / "nowhere", at, ec);
            break;
        case 3:
            std::filesystem::copy_file(file, at, ec);
            break;
        default: {
            std::FILE* out = std::fopen(at.c_str(), "wb");
            if (out == nullptr) return;
            std::string bytes = in.bytes(in.byte());
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
    }
}

// The road of a player: Play loads the save, then every menu screen and a battle of each kind.
void play_with(store::sqlite_store& store, int level, int quest) {
    fakes::platform_set fake;
    platform::services services{fake.sound, store, fake.dev, fake.time, fake.rng};
    engine::scheduler clock;
    auto stage = engine::stage::create();
    clock.on_tick_while([&] { stage->advance_animations(); }, [&] { return stage->animating(); });
    shell::game_root doc(services, clock, stage, wiring::switchboard(), {});
    doc.start();
    doc.save_file.load();
    doc.screens.add_level_select(doc.screens.shown_screen());
    clock.advance(1500);
    doc.screens.add_army_screen(doc.screens.shown_screen());
    clock.advance(500);
    doc.screens.add_quests_screen(doc.screens.shown_screen());
    clock.advance(500);
    doc.screens.add_level(level, doc.screens.shown_screen());
    clock.advance(4000);
    doc.screens.add_level_select(doc.screens.shown_screen());
    doc.screens.add_level_quest(profile::quest_battle_of(quest), doc.screens.shown_screen());
    clock.advance(4000);
    doc.screens.add_main_menu(doc.screens.shown_screen());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz_folder folder;
    const auto& dir = folder.fresh();
    const auto file = dir / "aca.sqlite";
    reader in{data, size};
    std::uint8_t form = in.byte();
    int level = 1 + in.byte() % profile::level_count;
    int quest = 1 + in.byte() % profile::quest_count;
    if (form % 4 == 0) {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (out == nullptr) return 0;
        std::fwrite(in.at, 1, in.left, out);
        std::fclose(out);
    } else {
        // The rows take half of what is left, the damage or the stray file the rest.
        std::size_t half = form % 4 == 1 ? in.left : in.left / 2;
        reader rows{in.at, half};
        in.at += half;
        in.left -= half;
        write_rows(file, rows);
        if (form % 4 == 2) damage(file, in);
        if (form % 4 == 3) put_stray(file, in);
    }

    if (form / 4 % 2 == 1) zero_sector(file, in);
    if (form / 8 % 2 == 1) put_beside(file, ".lock", in);
    if (form / 16 % 2 == 1) put_beside(file, ".carry", in);

    // As the game starts: the lock first, and a copy that cannot take it only reads.
    store::store_lock lock(dir);
    const bool writes = lock.status() == store::store_lock::state::held;
    store::sqlite_store store(
        dir, [](const std::string&) {},
        writes ? store::sqlite_store::access::read_write : store::sqlite_store::access::read_only);
    play_with(store, level, quest);
    if (!writes) return 0;

    // What the screens saved reads back the same from the file.
    store::sqlite_store again(dir, [](const std::string&) {});
    profile::player_profile names;
    for (const auto& f : names.saved_fields()) {
        stored_value a = store.get(f.key), b = again.get(f.key);
        bool same = a.k == b.k && a.flag == b.flag &&
                    (a.number == b.number || (std::isnan(a.number) && std::isnan(b.number)));
        if (!same && std::filesystem::exists(file)) __builtin_trap();
    }
    return 0;
}
