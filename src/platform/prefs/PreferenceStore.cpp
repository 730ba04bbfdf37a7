/*
 * Keeps integer and string preferences in a table in memory and, when given a path, saves them to
 * a file through StoreFile. Reads are answered from the table alone. Sets and single deletions
 * change the table and pass through markDirty(), which lists the slots the file has yet to
 * receive; flush() hands that list over and markClean() empties it. tick() decides when to flush,
 * by the age of the oldest unsaved change and the delay after a failure. A file that cannot be
 * opened leaves the table working alone, and a damaged one is moved aside for a fresh store.
 */
#include "prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "log/Log.h"
#include "prefs/internal/StoreFile.h"

namespace fw {

namespace fs = std::filesystem;
using prefs::Failure;
using prefs::Outcome;
using prefs::Slot;
using prefs::Table;

std::string_view prefTypeName(PrefType type) {
    return type == PrefType::Int ? "int" : "string";
}

// ---- the store -----------------------------------------------------------------------------

struct PreferenceStore::Impl {
    fs::path file;
    PreferenceStoreOptions options;
    bool backed = false;  // kept in a file (even while that file is unavailable)

    Table table;
    // These point into the table, so a listed entry must not be erased before the list is emptied.
    std::vector<Table::value_type*> changes;  // dirty slots, each once
    bool clearPending = false;                // deleteAll() not yet flushed
    // Counts slots that hold a value; the table may be larger, as it also keeps deleted slots
    // until they are flushed.
    std::size_t present = 0;
    std::uint64_t revision = 0;  // changes made, in memory

    double clock = 0;        // real seconds seen by tick()
    double dirtySince = 0;   // clock of the oldest unsaved write
    double nextRetryAt = 0;  // clock before which tick() does not retry a failed flush
    bool failing = false;    // the last attempt to reach or write the file failed (and was logged)

    prefs::StoreFile db;

    bool unsaved() const { return clearPending || !changes.empty(); }

    // Call this after the slot has its new state. In a store without a file it may erase the slot,
    // so the iterator must not be used afterwards.
    void markDirty(Table::iterator it) {
        ++revision;
        if (!backed) {
            // With no file to tell of the deletion, the slot can go at once; a backed store keeps
            // it as a record of what to delete.
            if (!it->second.present) table.erase(it);
            return;
        }
        // Tested before the slot is listed, since listing it makes unsaved() true. Later writes
        // leave the time alone, so steady writing cannot put off the automatic flush.
        if (!unsaved()) dirtySince = clock;
        if (!it->second.dirty) {
            it->second.dirty = true;
            changes.push_back(&*it);
        }
    }

    // T is std::int32_t or std::string_view; strings are stored as std::string.
    template <class T>
    void set(std::string_view key, T value) {
        using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
        auto it = table.find(key);
        if (it == table.end()) {
            it = table.emplace(std::string(key), Slot{PrefValue(std::in_place_type<Stored>, value)})
                     .first;
            ++present;
        } else {
            Slot& slot = it->second;
            Stored* held = std::get_if<Stored>(&slot.value);
            // Setting the value a key already has changes neither the revision nor the list of
            // unsaved slots.
            if (slot.present && held && *held == value) return;
            if (held) {
                *held = value;
            } else {
                // The key held the other type until now, so the variant has to switch
                // alternatives.
                slot.value.template emplace<Stored>(value);
            }
            // The key was deleted but its slot awaits a flush: it is revived in place and counted
            // again.
            if (!slot.present) {
                slot.present = true;
                ++present;
            }
        }
        markDirty(it);
    }

    // Call only once the file has taken the changes, because this forgets what was unsaved and
    // drops the deleted slots for good.
    void markClean() {
        for (auto* entry : changes) {
            entry->second.dirty = false;
            // The flag is cleared before this because erasing destroys the entry, and its pointer
            // in changes dangles until the list is cleared below.
            if (!entry->second.present) table.erase(table.find(entry->first));
        }
        changes.clear();
        clearPending = false;
    }

    // Logs only the first failure of a run but moves the retry time on at each one. A failure at
    // clock 100 with a retryDelay of 30 holds tick() back until 130.
    void noteFailure(const std::string& what) {
        if (!failing) log("preference store: ", what, "; the game goes on in memory and retries");
        failing = true;
        nextRetryAt = clock + options.retryDelay;
    }

    void noteSuccess() {
        if (failing) log("preference store: ", file.string(), " takes writes again");
        failing = false;
    }

    void countPresent() {
        present = 0;
        for (const auto& [key, slot] : table) present += slot.present ? 1 : 0;
    }

    bool connect(bool firstTime);
    bool tryOpen(std::string& problem);
    void loadRows();
    bool recoverFromDamage(const std::string& reason);
    bool flush();
};

// Opens the file, moving a damaged one aside, and loads its rows. On failure the reason is
// logged (once, by noteFailure) and the store stays in memory; on the first attempt it then
// still loads what a read-only look at the file can give.
bool PreferenceStore::Impl::connect(bool firstTime) {
    std::string problem;
    if (tryOpen(problem)) {
        loadRows();
        return true;
    }
    noteFailure(problem);
    if (firstTime) {
        // Done only on the first attempt, when the table is still empty; on later ones it may hold
        // newer values.
        if (prefs::readOnlySnapshot(file, table) > 0) {
            countPresent();
            log("preference store: read ", present, " keys from ", file.string(), " read-only");
        }
    }
    return false;
}

bool PreferenceStore::Impl::tryOpen(std::string& problem) {
    Failure f = db.open(file, options.busyTimeoutMs);
    if (f.outcome == Outcome::Ready) return true;
    // The file is left in place, since a later attempt may be able to open it. Any other outcome
    // except Ready moves it aside.
    if (f.outcome == Outcome::Unavailable) {
        problem = "cannot open " + file.string() + ": " + f.reason;
        return false;
    }
    fs::path aside = prefs::asideName(file);
    std::string error = prefs::moveAside(file, aside);
    if (!error.empty()) {
        problem = file.string() + " is not a readable store (" + f.reason +
                  ") and cannot be moved aside (" + error + ")";
        return false;
    }
    log("preference store: ", file.string(), " is not a readable store (", f.reason,
        "); moved it aside to ", aside.string(), " and started a fresh store");
    // Tried once more only: a second failure of any kind is reported to the caller.
    f = db.open(file, options.busyTimeoutMs);
    if (f.outcome == Outcome::Ready) return true;
    problem = "cannot create a fresh store at " + file.string() + ": " + f.reason;
    return false;
}

void PreferenceStore::Impl::loadRows() {
    // Loading now would bring back the keys that deleteAll() removed. The count is already right,
    // as set() has kept it up since.
    if (clearPending) return;  // everything stored is about to be deleted
    std::string error;
    // A negative result means the read failed; a positive one is the number of rows left out.
    int skipped = db.loadInto(table, error);
    if (skipped < 0) log("preference store: cannot read the rows of ", file.string(), ": ", error);
    if (skipped > 0)
        log("preference store: skipped ", skipped, " rows of an unexpected type in ",
            file.string());
    // The rows went into the table without passing through set(), so the count is taken afresh.
    countPresent();
}

// The file went bad while open: set it aside and write everything memory holds afresh.
bool PreferenceStore::Impl::recoverFromDamage(const std::string& reason) {
    // Our own handle is released before the file is moved.
    db.close();
    fs::path aside = prefs::asideName(file);
    std::string error = prefs::moveAside(file, aside);
    if (!error.empty()) {
        noteFailure(file.string() + " is damaged (" + reason + ") and cannot be moved aside (" +
                    error + ")");
        return false;
    }
    log("preference store: ", file.string(), " is damaged (", reason, "); moved it aside to ",
        aside.string(), " and writing a fresh store");
    std::string problem;
    if (!tryOpen(problem)) {
        noteFailure(problem);
        return false;
    }
    // Only a backed store gets here, so markDirty() erases nothing and the loop's iterator stays
    // valid. Should the write below fail, every slot remains listed for the next flush.
    for (auto it = table.begin(); it != table.end(); ++it) markDirty(it);
    if (db.write(true, changes, error) == 0) return true;
    noteFailure("cannot write " + file.string() + ": " + error);
    return false;
}

bool PreferenceStore::Impl::flush() {
    // Having nothing to save counts as success, even while the file is out of reach.
    if (!backed || !unsaved()) return true;
    // A store whose file was unavailable gets its next chance here, and the rows found are loaded
    // before the changes are written.
    if (!db.isOpen() && !connect(false)) return false;
    std::string error;
    int rc = db.write(clearPending, changes, error);
    if (rc != 0) {
        const bool readOnlyContent = db.refusesWritesByItsContent(file, rc);
        if (prefs::meansDamaged(rc) || readOnlyContent) {
            // Memory holds every row the file gave, so the fresh store loses none of them.
            if (!recoverFromDamage(readOnlyContent ? "SQLite reads it but will not write it"
                                                   : error))
                return false;
        } else {
            noteFailure("cannot write " + file.string() + ": " + error);
            return false;
        }
    }
    // Reached after a plain write or a completed recovery; on the failing paths above the changes
    // stay listed.
    markClean();
    noteSuccess();
    return true;
}

// Without a file, backed stays false: nothing is ever unsaved and flush() succeeds without
// writing.
PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::PreferenceStore(const fs::path& file, PreferenceStoreOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->file = file;
    impl_->options = options;
    impl_->backed = true;
    // The result is ignored because a failure is already logged and flush() will try to connect
    // again.
    impl_->connect(true);
}

PreferenceStore::~PreferenceStore() {
    // impl_ is null in a store that has been moved from.
    if (impl_ && impl_->unsaved() && !impl_->flush())
        log("preference store: closing with unsaved changes to ", impl_->file.string());
}

// A store that has been moved from can only be destroyed or assigned to, as the other methods use
// impl_ without checking it.
PreferenceStore::PreferenceStore(PreferenceStore&&) noexcept = default;
PreferenceStore& PreferenceStore::operator=(PreferenceStore&&) noexcept = default;

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = impl_->table.find(key);
    if (it == impl_->table.end() || !it->second.present) return defaultValue;
    const auto* number = std::get_if<std::int32_t>(&it->second.value);
    // There is no conversion between types: a key holding the string "5" yields the default.
    return number ? *number : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->table.find(key);
    if (it == impl_->table.end() || !it->second.present) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second.value);
    return text ? *text : std::string(defaultValue);
}

std::uint64_t PreferenceStore::revision() const {
    return impl_->revision;
}

bool PreferenceStore::hasKey(std::string_view key) const {
    auto it = impl_->table.find(key);
    return it != impl_->table.end() && it->second.present;
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) {
    impl_->set(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, value);
}

bool PreferenceStore::deleteKey(std::string_view key) {
    auto it = impl_->table.find(key);
    if (it == impl_->table.end() || !it->second.present) return false;
    it->second.present = false;
    --impl_->present;
    // Comes last, since it may erase the slot.
    impl_->markDirty(it);
    return true;
}

void PreferenceStore::deleteAll() {
    Impl& s = *impl_;
    ++s.revision;
    // If changes were already waiting, their earlier time is kept, so this must be tested before
    // the list is cleared.
    if (s.backed && !s.unsaved()) s.dirtySince = s.clock;
    // Pending changes are dropped along with the entries they point to; the clear covers them.
    s.changes.clear();
    s.table.clear();
    s.present = 0;
    // Keys set after this are listed as usual, and the next flush passes them on together with the
    // clear.
    s.clearPending = s.backed;
}

bool PreferenceStore::flush() {
    return impl_->flush();
}

bool PreferenceStore::checkpoint() {
    Impl& s = *impl_;
    if (!s.flush()) return false;
    if (!s.backed) return true;
    // flush() also returns true when nothing is unsaved, so success there does not prove the file
    // is open.
    if (!s.db.isOpen()) return false;  // out of reach, and already logged as such
    std::string error;
    if (s.db.checkpoint(error)) return true;
    log("preference store: checkpoint of ", s.file.string(), " failed: ", error);
    return false;
}

void PreferenceStore::tick(double realSeconds) {
    Impl& s = *impl_;
    // A NaN in the clock would make both comparisons below false and cause a flush attempt on
    // every tick with unsaved changes.
    if (std::isfinite(realSeconds) && realSeconds > 0) s.clock += realSeconds;
    if (!s.unsaved()) return;
    // With an autoFlushDelay of 2, writes at clock 10 and 11.5 are both saved by the first tick
    // that reaches 12.
    if (s.clock - s.dirtySince < s.options.autoFlushDelay) return;
    // This holds back automatic retries only; a direct call to flush() tries at once.
    if (s.failing && s.clock < s.nextRetryAt) return;
    s.flush();
}

std::vector<PrefEntry> PreferenceStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(impl_->present);
    for (const auto& [key, slot] : impl_->table)
        if (slot.present) out.push_back({key, slot.value});
    // Sorted by key so that the result does not depend on the table's own order.
    std::sort(out.begin(), out.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return out;
}

std::size_t PreferenceStore::size() const {
    return impl_->present;
}

bool PreferenceStore::hasUnsavedChanges() const {
    return impl_->unsaved();
}

// Tells whether the file is open now, so a store given a path still answers false while that file
// is unavailable.
bool PreferenceStore::isPersistent() const {
    return impl_->db.isOpen();
}

const fs::path& PreferenceStore::file() const {
    return impl_->file;
}

}  // namespace fw
