/*
 * Keeps a set of sentence pairs in memory in step with a log of add and delete records, and ranks
 * the pairs against a sentence. Loading, refreshing, adding and deleting all change the set
 * through Apply, which tolerates repeated records. Searches read only the set in memory, as the
 * last of these calls left it.
 */
#include "platform/jaen-lib/TranslationMemory.h"

#include "platform/text/Conversion.h"

#include <algorithm>

namespace jaenlib {
namespace {

// These numbers are stored in the log's records, so they must keep their values.
enum Kind : std::uint8_t { kAdd = 1, kDelete = 2 };

std::string Encode(const MemoryPair& pair) { return pair.source + '\0' + pair.target; }

MemoryPair Decode(const std::string& payload)
{
    // Exactly one zero byte divides the two texts; none or a second one counts as damage.
    std::size_t nul = payload.find('\0');
    if (nul == std::string::npos || payload.find('\0', nul + 1) != std::string::npos)
        throw LibraryError(kMemoryDamaged);
    return {payload.substr(0, nul), payload.substr(nul + 1)};
}

std::u32string Characters(const std::string& utf8)
{
    std::u16string s = text::FromUtf8(utf8);
    std::u32string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // A surrogate pair becomes one character and so counts as one edit: D842 DFB7 gives
        // 0x10000 + (0x42 << 10) + 0x3B7 = 0x20BB7.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
        out += c;
    }
    return out;
}

} // namespace

int Similarity(const std::u32string& a, const std::u32string& b)
{
    // Two empty texts leave here too, so the division below never has a zero divisor.
    if (a == b)
        return 100;
    std::size_t longest = std::max(a.size(), b.size());
    // One row of the edit-distance table is enough: row[j] still holds the cell above, row[j - 1]
    // the new cell to the left, and diagonal the one overwritten before it.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            std::size_t next = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = row[j];
            row[j] = next;
        }
    }
    // Five characters against the same with one missing: distance 1, 100 * (5 - 1) / 5 = 80.
    int score = static_cast<int>(100 * (longest - row[b.size()]) / longest);
    return std::min(score, 99);
}

TranslationMemory::TranslationMemory(const std::filesystem::path& file) : log_(file, kMagic, kMemoryDamaged)
{
    Refresh();
}

void TranslationMemory::Create(const std::filesystem::path& folder, const std::string& baseFileName)
{
    if (!RecordLog::Create(folder / (baseFileName + ".tmd"), kMagic))
        throw LibraryError(kMemoryExists);
    // The other three files hold nothing of this library; the engine renames them with it.
    for (const char* suffix : {".tmd2", ".tmd3", ".tmd4"})
        RecordLog::Create(folder / (baseFileName + suffix), kMagic);
}

void TranslationMemory::Apply(const LogRecord& record)
{
    MemoryPair pair = Decode(record.payload);
    auto same = std::find(pairs_.begin(), pairs_.end(), pair);
    if (record.kind == kAdd) {
        if (same == pairs_.end())
            pairs_.push_back(pair);
    } else if (record.kind == kDelete) {
        if (same != pairs_.end())
            pairs_.erase(same);
    } else {
        throw LibraryError(kMemoryDamaged);
    }
}

void TranslationMemory::Refresh()
{
    log_.ReadNew([this](const LogRecord& r) { Apply(r); });
}

void TranslationMemory::Add(const std::vector<MemoryPair>& pairs)
{
    std::vector<LogRecord> records;
    // Every pair is checked before the log is written, so one bad pair stores none.
    for (const MemoryPair& pair : pairs) {
        if (pair.source.empty() || pair.source.find('\0') != std::string::npos ||
            pair.target.find('\0') != std::string::npos)
            throw LibraryError(kBadArgument);
        records.push_back({kAdd, Encode(pair)});
    }
    log_.Append(records, [this](const LogRecord& r) { Apply(r); });
    // Applied only once Append has returned: if it throws, these records do not reach the set.
    for (const LogRecord& record : records)
        Apply(record);
}

void TranslationMemory::Delete(const MemoryPair& pair)
{
    Refresh();
    if (std::find(pairs_.begin(), pairs_.end(), pair) == pairs_.end())
        throw LibraryError(kEntryMissing);
    LogRecord record{kDelete, Encode(pair)};
    log_.Append({record}, [this](const LogRecord& r) { Apply(r); });
    Apply(record);
}

std::vector<MemoryHit> TranslationMemory::Find(const std::string& source, int minimum) const
{
    std::vector<MemoryHit> hits;
    std::u32string wanted = Characters(source);
    for (const MemoryPair& pair : pairs_) {
        std::u32string candidate = Characters(pair.source);
        std::size_t longer = std::max(candidate.size(), wanted.size());
        std::size_t shorter = std::min(candidate.size(), wanted.size());
        // The distance is at least the difference in length, so 3 characters against 10 cannot
        // score above 30.
        if (longer > 0 && static_cast<int>(100 * shorter / longer) < minimum)
            continue; // the lengths alone rule it out
        int similarity = Similarity(wanted, candidate);
        if (similarity >= minimum && similarity > 0)
            hits.push_back({similarity, pair});
    }
    // Stable, so equally similar pairs stay in the order of the set.
    std::stable_sort(hits.begin(), hits.end(), [](const MemoryHit& a, const MemoryHit& b) { return a.similarity > b.similarity; });
    return hits;
}

} // namespace jaenlib
