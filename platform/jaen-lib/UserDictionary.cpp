/*
 * Keeps a dictionary's entries in memory by replaying a log of additions and deletions, and
 * changes them by writing to that log first. The constructor replays the records already there,
 * later reads hand new ones to Apply, and both paths end in ApplyAdd or ApplyDelete. A write that
 * throws therefore leaves the caller's own change out of entries_.
 */
#include "platform/jaen-lib/UserDictionary.h"

#include <algorithm>

namespace jaenlib {

UserDictionary::UserDictionary(const std::filesystem::path& file) : log_(file, kMagic, kDictionaryDamaged)
{
    Refresh();
}

void UserDictionary::Create(const std::filesystem::path& folder, const std::string& baseFileName)
{
    if (!RecordLog::Create(folder / (baseFileName + ".jud"), kMagic))
        throw LibraryError(kDictionaryExists);
    // The companions hold no data of this library; they exist because the engine expects
    // a dictionary's three files (and renames whichever exist).
    for (const char* suffix : {".pri", ".tem"})
        RecordLog::Create(folder / (baseFileName + suffix), kMagic);
}

RecordLog::Sink UserDictionary::Applier()
{
    // The sink holds this object's address, so it is made afresh for each call and not kept in a
    // member.
    return [this](const LogRecord& record) { Apply(record); };
}

void UserDictionary::Refresh() { log_.ReadNew(Applier()); }

void UserDictionary::Apply(const LogRecord& record)
{
    DictEntry entry;
    try {
        entry = ParseInputForm(record.payload);
    } catch (const LibraryError&) {
        throw LibraryError(kDictionaryDamaged);
    }
    if (record.kind == kAdd)
        ApplyAdd(entry);
    else if (record.kind == kDelete)
        ApplyDelete(entry);
    else
        throw LibraryError(kDictionaryDamaged);
}

void UserDictionary::ApplyAdd(const DictEntry& entry)
{
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const DictEntry& e) { return SameEntry(e, entry); });
    if (same != entries_.end())
        *same = entry;
    else
        entries_.push_back(entry);
    // Only grows: ApplyDelete leaves it alone, so after a deletion it is an upper bound, which
    // still lets a longest-match search reach every headword.
    longest_ = std::max(longest_, entry.headword.size());
}

bool UserDictionary::ApplyDelete(const DictEntry& entry)
{
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const DictEntry& e) { return SameEntry(e, entry); });
    if (same == entries_.end())
        return false;
    entries_.erase(same);
    return true;
}

void UserDictionary::Add(const DictEntry& entry) { AddAll({entry}); }

void UserDictionary::AddAll(const std::vector<DictEntry>& entries)
{
    std::vector<LogRecord> records;
    for (const DictEntry& entry : entries) {
        // A refused entry throws before Append, so one bad entry keeps the whole batch out of the
        // log.
        CheckStorable(entry);
        records.push_back({kAdd, WriteInputForm(entry)});
    }
    log_.Append(records, Applier());
    for (const DictEntry& entry : entries)
        ApplyAdd(entry);
}

void UserDictionary::Delete(const DictEntry& entry)
{
    Refresh();
    auto same = std::find_if(entries_.begin(), entries_.end(), [&](const DictEntry& e) { return SameEntry(e, entry); });
    if (same == entries_.end())
        throw LibraryError(kEntryMissing);
    log_.Append({{kDelete, WriteInputForm(entry)}}, Applier());
    ApplyDelete(entry);
}

std::vector<const DictEntry*> UserDictionary::FindHeadword(std::string_view headword) const
{
    // The pointers lead into entries_, so they hold only until the next addition, deletion or
    // refresh.
    std::vector<const DictEntry*> found;
    for (const DictEntry& entry : entries_) {
        if (entry.headword == headword)
            found.push_back(&entry);
    }
    return found;
}

} // namespace jaenlib
