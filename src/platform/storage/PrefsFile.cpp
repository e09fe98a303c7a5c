#include "platform/storage/PrefsFile.h"

#include "platform/util/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <vector>

namespace platform {
namespace {

// Long enough to ride out another process's commit, short enough not to freeze start-up.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)";
constexpr const char* kUpsertInt = "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES (?, ?, NULL)";
constexpr const char* kUpsertString = "INSERT OR REPLACE INTO prefs(key, int_value, str_value) VALUES (?, NULL, ?)";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?";

// The file's content is unusable by us (as opposed to the file being out of reach).
struct BrokenStore {
    std::string why;
};

bool IsBrokenContent(int code) {
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:       // e.g. `prefs` is a view, or the schema cannot be parsed
        case SQLITE_CONSTRAINT:  // a `prefs` table with other rules than ours
        case SQLITE_MISMATCH:    // e.g. `key` declared INTEGER PRIMARY KEY
        case SQLITE_FORMAT:
        case SQLITE_RANGE: return true;
        default: return false;
    }
}

// True when the database has a table `prefs`; throws BrokenStore when `prefs` is something else.
bool FindPrefsTable(SQLite::Database& db) {
    SQLite::Statement find(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'");
    if (!find.executeStep()) return false;
    std::string type = find.getColumn(0).getString();
    if (type != "table") throw BrokenStore{"'prefs' in it is a " + type + ", not a table"};
    return true;
}

// What to do about an error that keeps the store from being written.
const char* HintFor(int code) {
    switch (code & 0xFF) {
        case SQLITE_READONLY:
        case SQLITE_PERM: return " (check that the file and its folder may be written)";
        case SQLITE_CANTOPEN: return " (check that the folder exists and may be written)";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return " (another program, or another copy of the game, is writing it)";
        case SQLITE_FULL: return " (the disk is full)";
        default: return "";
    }
}

// The cause a player can act on, for an error that keeps the store from being written.
StoreIssue IssueFor(int code) {
    switch (code & 0xFF) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return StoreIssue::NotWritable;
        case SQLITE_FULL: return StoreIssue::DiskFull;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreIssue::InUse;
        default: return StoreIssue::WriteFailed;
    }
}

void CheckSchema(SQLite::Database& db) {
    SQLite::Statement info(db, "PRAGMA table_info(prefs)");
    bool hasInt = false, hasString = false, keyIsKey = false;
    int keyColumns = 0;
    while (info.executeStep()) {
        std::string name = info.getColumn(1).getString();
        int pk = info.getColumn(5).getInt();
        if (pk > 0) ++keyColumns;
        if (name == "key" && pk > 0) keyIsKey = true;
        hasInt |= name == "int_value";
        hasString |= name == "str_value";
    }
    // Without `key` as the sole primary key, INSERT OR REPLACE would pile up duplicates.
    if (!hasInt || !hasString || !keyIsKey || keyColumns != 1)
        throw BrokenStore{"its table 'prefs' is not (key TEXT PRIMARY KEY, int_value INTEGER, str_value TEXT)"};
}

// Reads every row we understand. Rows another tool wrote in a shape we cannot read stay in the file
// untouched (until the game sets that key) and are reported once.
PrefsFile::Values ReadAll(SQLite::Database& db, const std::filesystem::path& path) {
    PrefsFile::Values values;
    std::vector<std::string> skipped;
    SQLite::Statement rows(db, "SELECT key, int_value, str_value FROM prefs");
    while (rows.executeStep()) {
        SQLite::Column key = rows.getColumn(0), i = rows.getColumn(1), s = rows.getColumn(2);
        if (key.isNull()) continue;
        std::string name = key.getString();
        if (i.isInteger() && s.isNull() && i.getInt64() >= INT_MIN && i.getInt64() <= INT_MAX)
            values.emplace(name, static_cast<int>(i.getInt64()));
        else if (s.isText() && i.isNull())
            values.emplace(name, s.getString());
        else
            skipped.push_back(name);
    }
    if (!skipped.empty()) {
        std::string list;
        for (size_t n = 0; n < skipped.size() && n < 8; ++n) list += (n ? ", '" : "'") + skipped[n] + "'";
        Log::Warning("{} entries of '{}' hold no 32-bit int or text in exactly one of int_value/str_value "
                     "and are ignored (left in the file as they are): {}{}",
                     skipped.size(), path.string(), list, skipped.size() > 8 ? ", ..." : "");
    }
    return values;
}

// A write that is rolled back: proves, at open time, that saving can work.
void ProbeWrite(SQLite::Database& db) {
    SQLite::Transaction probe(db, SQLite::TransactionBehavior::IMMEDIATE);
    SQLite::Statement insert(db, kUpsertInt);
    insert.bind(1, std::string("\x01herochain-write-probe"));
    insert.bind(2, 0);
    insert.exec();
}  // the transaction rolls back here

std::string UriFor(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (c == '?' || c == '#' || c == '%' || c < 0x21 || c > 0x7E) uri += fmt::format("%{:02X}", c);
        else uri += static_cast<char>(c);
    }
    return uri + "?immutable=1";
}

// Best effort for a store we cannot write: read what it holds. A WAL database in a read-only folder
// can only be read as "immutable" (which misses a not-yet-checkpointed WAL; better than nothing).
PrefsFile::Values ReadOnlyLook(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            SQLite::Database db(attempt == 0 ? path.string() : UriFor(path),
                                attempt == 0 ? SQLite::OPEN_READONLY : SQLite::OPEN_READONLY | SQLite::OPEN_URI,
                                kBusyTimeoutMs);
            return ReadAll(db, path);
        } catch (const SQLite::Exception&) {
        }
    }
    return {};
}

// rename() that fails with EEXIST instead of replacing an existing file.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;  // else the file system cannot; fall through
#endif
    std::error_code ec;
    if (std::filesystem::exists(to, ec)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Renames the file and its SQLite companions to a name that no file has yet. Returns the new name.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& why) {
    const std::string base = file.string() + ".broken-" + Timestamp();
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path target = n == 0 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        bool taken = std::filesystem::exists(target, ec);
        for (const char* c : kCompanions) taken |= std::filesystem::exists(target.string() + c, ec);
        if (taken) continue;
        if (!RenameNoReplace(file, target)) {
            if (errno == EEXIST) continue;
            why = std::strerror(errno);
            return std::nullopt;
        }
        // A stale WAL left beside a fresh database would be replayed into it: move it along.
        for (const char* c : kCompanions) {
            std::filesystem::path from = file.string() + c;
            if (std::filesystem::exists(from, ec) && !RenameNoReplace(from, target.string() + c))
                Log::Error("could not move '{}' aside with its database ({})", from.string(), std::strerror(errno));
        }
        return target;
    }
    why = "no free name for it";
    return std::nullopt;
}

}  // namespace

struct PrefsFile::Impl {
    SQLite::Database db;
    SQLite::Statement upsertInt, upsertString, erase;

    explicit Impl(SQLite::Database&& opened)
        : db(std::move(opened)), upsertInt(db, kUpsertInt), upsertString(db, kUpsertString), erase(db, kDelete) {}
};

PrefsFile::PrefsFile(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
PrefsFile::~PrefsFile() = default;

PrefsFile::OpenOutcome PrefsFile::Open(const std::filesystem::path& path) {
    OpenOutcome out;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        out.problem = fmt::format("'{}' is a folder, not a file", path.string());
        out.issue = StoreIssue::Unusable;
        return out;
    }
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string broken;
        try {
            SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, kBusyTimeoutMs);
            // Read before writing anything: a file we end up moving aside must leave byte for byte
            // as it came (switching to WAL alone rewrites its header).
            Values values;
            bool hasTable = FindPrefsTable(db);
            if (hasTable) {
                CheckSchema(db);
                values = ReadAll(db, path);
            }
            std::string mode = db.execAndGet("PRAGMA journal_mode=WAL").getString();
            if (mode != "wal")
                Log::Warning("'{}' stays in journal mode '{}' (WAL is not available there); saves are still atomic",
                             path.string(), mode);
            db.exec("PRAGMA synchronous=FULL");
            if (!hasTable) db.exec(kCreateTable);
            ProbeWrite(db);
            out.file.reset(new PrefsFile(std::make_unique<Impl>(std::move(db))));
            out.values = std::move(values);
            return out;
        } catch (const BrokenStore& e) {
            broken = e.why;
        } catch (const SQLite::Exception& e) {
            if (!IsBrokenContent(e.getErrorCode())) {
                out.problem = fmt::format("cannot write '{}': {}{}", path.string(), e.what(), HintFor(e.getErrorCode()));
                out.issue = IssueFor(e.getErrorCode());
                out.values = ReadOnlyLook(path);
                return out;
            }
            broken = e.what();
        }
        if (attempt == 1) {
            out.problem = fmt::format("a new store at '{}' is unusable too: {}", path.string(), broken);
            out.issue = StoreIssue::Unusable;
            return out;
        }
        std::string why;
        auto moved = MoveAside(path, why);
        if (!moved) {
            out.problem = fmt::format("'{}' is not a usable store ({}) and could not be moved aside ({}); "
                                      "it is left untouched",
                                      path.string(), broken, why);
            out.issue = StoreIssue::Unusable;
            return out;
        }
        Log::Error("the progress store '{}' was unusable ({}); kept it as '{}' and started an empty store",
                   path.string(), broken, moved->string());
        out.setAside = *moved;
    }
    return out;
}

bool PrefsFile::Commit(bool clearAll, const Changes& changes, std::string& error, StoreIssue& issue) {
    auto& s = *impl;
    try {
        SQLite::Transaction transaction(s.db, SQLite::TransactionBehavior::IMMEDIATE);
        if (clearAll) s.db.exec("DELETE FROM prefs");
        for (const auto& [key, value] : changes) {
            SQLite::Statement& statement = !value ? s.erase
                                         : std::holds_alternative<int>(*value) ? s.upsertInt
                                                                               : s.upsertString;
            statement.tryReset();  // a failed earlier save may have left it mid-step
            statement.clearBindings();
            statement.bind(1, key);
            if (value) {
                if (auto* i = std::get_if<int>(&*value)) statement.bind(2, *i);
                else statement.bind(2, std::get<std::string>(*value));
            }
            statement.exec();
        }
        transaction.commit();
        return true;
    } catch (const SQLite::Exception& e) {
        error = std::string(e.what()) + HintFor(e.getErrorCode());
        issue = IssueFor(e.getErrorCode());
        return false;
    }
}

}  // namespace platform
