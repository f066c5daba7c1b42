#pragma once
#include <filesystem>

namespace store {

// Whether a rollback journal found beside a save was written for that very file, from the bytes of
// both (SQLite itself plays any hot journal into whatever file has the journal's name).
//   fits: written for it, or nothing in it would change the file (empty, or no page recorded yet).
//   foreign: not a journal at all, or one of another file: its copy of page 1 disagrees with the
//     file on the page size, or on the change counter (a journal's file holds the counter the
//     journal copied or, once its commit began writing, one more).
//   unknown: a journal that holds no copy of page 1 to compare, or files that could not be read.
enum class journal_fit { fits, foreign, unknown };

journal_fit journal_fits(const std::filesystem::path& save, const std::filesystem::path& journal);

}  // namespace store
