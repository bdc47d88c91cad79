#include "engine/enja/dict/CompiledDictionary.h"

#include "engine/enja/dict/Collation.h"
#include "engine/enja/dict/CompiledEntry.h"
#include "engine/enja/dict/CompiledInterfaces.h"
#include "engine/enja/dict/CompiledIterators.h"
#include "engine/enja/dict/CompiledLearning.h"
#include "engine/enja/dict/CompiledRecords.h"
#include "engine/enja/dict/NarrowStrings.h"
#include "engine/enja/dict/WordLists.h"

#include "platform/text/CaseFold.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

namespace enja {

namespace {

// The named interfaces' slots, in the order their names are compared.
enum Slot : std::size_t {
    kLearning,
    kInfo,
    kIdioms,
    kForms,
    kLowerCase,
    kCannotBegin,
    kCannotEnd,
    kCannotBeginAndEnd,
    kCanUseUpPeriod,
    kSingleWords,
    kSlotCount,
};

constexpr const char* kInterfaceNames[kSlotCount] = {
    "DictionaryLearningInterface",
    "MiscelaneousDictionaryInfoInterface",
    "AlmightyIdiomInterface_",
    "GrammaticalFormWordsInterface_",
    LowerCaseWordsList::kName,
    CannotBeginSentList::kName,
    CannotEndSentList::kName,
    CannotBeginAndEndSentList::kName,
    CanUseUpPeriodList::kName,
    SingleWordsWithPeriodsList::kName,
};

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The collation prefix of a text of up to eight ASCII characters other than NUL (of its
// first eight when longer), worked out on all its bytes at once: the letters among them
// folded, the first byte highest, zeros after the text. None for other texts.
std::optional<std::uint64_t> AsciiPrefix(std::string_view text)
{
    if constexpr (std::endian::native != std::endian::little)
        return std::nullopt;
    const std::size_t length = std::min<std::size_t>(text.size(), sizeof(std::uint64_t));
    std::uint64_t word = 0;
    std::memcpy(&word, text.data(), length);
    const std::uint64_t filled = length == sizeof word ? word : word | kEveryByte << (8 * length);
    const bool hasNul = ((filled - kEveryByte) & ~filled & kHighBits) != 0;
    if (hasNul || (word & kHighBits) != 0)
        return std::nullopt;
    // A byte from 'A' to 'Z' reaches 0x80 when 0x3F is added, not when 0x25 is.
    const std::uint64_t capitals = (word + 0x3F * kEveryByte) & ~(word + 0x25 * kEveryByte) & kHighBits;
    return __builtin_bswap64(word | capitals >> 2);
}

} // namespace

DictionaryRep_EX_Compiled::DictionaryRep_EX_Compiled(int descriptor, const compiled::Layout& layout)
    : image_(descriptor, layout)
{
    IndexFirstBytes();
}

int DictionaryRep_EX_Compiled::FirstByteOf(const char* key)
{
    return key[0] == '\0' ? -1 : static_cast<BYTE>(text::AsciiToLower(key[0]));
}

// Every row's key compared with the next one's up to the end of either: in order when
// none comes after its successor.
void DictionaryRep_EX_Compiled::IndexFirstBytes()
{
    const DWORD count = RowCount();
    rowPrefixes_.resize(count);
    std::vector<std::uint8_t> lengths(count);
    CollationPrefix before;
    for (DWORD row = 0; row < count; ++row) {
        const CollationPrefix prefix = RowPrefixOf(RowKey(row));
        if (row > 0 && !KeyFollows(row, before, prefix)) {
            std::vector<std::uint64_t>().swap(rowPrefixes_);
            return;
        }
        rowPrefixes_[row] = prefix.bytes;
        lengths[row] = static_cast<std::uint8_t>(prefix.length);
        before = prefix;
    }
    DWORD row = 0;
    for (int byte = 0; byte < static_cast<int>(firstByteRows_.size()); ++byte) {
        while (row < count && FirstByteOf(RowKey(row)) < byte)
            ++row;
        firstByteRows_[static_cast<std::size_t>(byte)] = row;
    }
    keysInOrder_ = true;
    IndexSecondBytes();
    IndexRowPrefixes(lengths);
}

std::size_t DictionaryRep_EX_Compiled::SecondByteOf(int first, const char* key)
{
    const char second = text::IsSjisLeadByte(static_cast<BYTE>(first)) ? key[1] : text::AsciiToLower(key[1]);
    return static_cast<BYTE>(second);
}

// Over keys in order the rows of one first byte lie in the order of their second bytes,
// a key that ends there first. Only first bytes with more rows than a few get the table:
// for the others a search of the whole range takes as few probes.
void DictionaryRep_EX_Compiled::IndexSecondBytes()
{
    constexpr DWORD kFewRows = 4;
    for (std::size_t first = 0; first < secondByteRows_.size(); ++first) {
        DWORD row = firstByteRows_[first];
        const DWORD end = firstByteRows_[first + 1];
        if (end - row <= kFewRows)
            continue;
        auto rows = std::make_unique<SecondByteRows>();
        for (std::size_t second = 0; second < rows->size(); ++second) {
            while (row < end && SecondByteOf(static_cast<int>(first), RowKey(row)) < second)
                ++row;
            (*rows)[second] = row;
        }
        secondByteRows_[first] = std::move(rows);
    }
}

DictionaryRep_EX_Compiled::~DictionaryRep_EX_Compiled() = default;

void DictionaryRep_EX_Compiled::RefuseChange() { throw NotSupportedOnReadOnlyDictionary(Dictionary_EX(this)); }

void DictionaryRep_EX_Compiled::SetId(WORD) { RefuseChange(); }

std::optional<std::uint64_t> DictionaryRep_EX_Compiled::ChangeSerial() const { return CompiledLearningChanges(); }
void DictionaryRep_EX_Compiled::SetAttributeBits(const AttributeBits&) { RefuseChange(); }
Entry_EX DictionaryRep_EX_Compiled::AddEntry(std::string_view) { RefuseChange(); }
void DictionaryRep_EX_Compiled::RemoveEntry(const Entry_EX&) { RefuseChange(); }

const char* DictionaryRep_EX_Compiled::RowKey(DWORD row) const
{
    return image_.Text(image_.Word(image_.GetHeader().indexKeys + 4 * static_cast<std::size_t>(row)));
}

DWORD DictionaryRep_EX_Compiled::RowEntry(DWORD row) const
{
    return image_.Word(image_.GetHeader().indexEntries + 4 * static_cast<std::size_t>(row));
}

bool DictionaryRep_EX_Compiled::RowBefore(DWORD row, const std::string& key) const
{
    return CompareNoCaseSjisN(RowKey(row), key.c_str(), key.size()) < 0;
}

// A search may resume from where the last one stopped when the key extends a cached text
// of more than three bytes: every row before that place is before the key too.
bool DictionaryRep_EX_Compiled::CanResume(const std::string& key) const
{
    const char* cached = cachedText_.c_str();
    return cachedText_.size() > 3 && CompareNoCaseSjisN(cached, key.c_str(), cachedText_.size()) == 0 &&
           CompareNoCaseSjisRange(cached, cached + cachedText_.size(), key.c_str(), key.c_str() + key.size()) <= 0;
}

DWORD DictionaryRep_EX_Compiled::ScanFrom(DWORD row, const std::string& key) const
{
    while (row < RowCount() && RowBefore(row, key))
        ++row;
    return row;
}

DWORD DictionaryRep_EX_Compiled::LowerBound(const std::string& key, DWORD first, DWORD last) const
{
    DWORD count = last - first;
    while (count > 0) {
        const DWORD half = count / 2;
        if (RowBefore(first + half, key)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

DictionaryRep_EX_Compiled::CollationPrefix DictionaryRep_EX_Compiled::PrefixOf(const char* text, std::size_t limit)
{
    const std::size_t end = std::min(limit, kPrefixBytes);
    std::uint64_t bytes = 0;
    std::size_t length = 0;
    bool trail = false;
    for (; length < end && text[length] != '\0'; ++length) {
        auto byte = static_cast<BYTE>(text[length]);
        if (trail) {
            trail = false;
        } else {
            byte = static_cast<BYTE>(text::AsciiToLower(static_cast<char>(byte)));
            trail = text::IsSjisLeadByte(byte);
        }
        bytes = bytes << 8 | byte;
    }
    return {length == 0 ? 0 : bytes << (8 * (kPrefixBytes - length)), length, trail};
}

// Where two rows' collation prefixes differ they decide as the comparison of the keys
// would; where they agree over a key's end the keys are the same, and else the keys are
// compared from the byte after the prefixes on.
bool DictionaryRep_EX_Compiled::KeyFollows(DWORD row, const CollationPrefix& before, const CollationPrefix& prefix) const
{
    if (before.bytes < prefix.bytes)
        return true;
    if (before.bytes == prefix.bytes && prefix.length < kPrefixBytes)
        return true;
    std::size_t agreed = before.bytes == prefix.bytes ? kPrefixBytes : 0;
    bool trail = agreed != 0 && prefix.trail;
    return CompareNoCaseSjisNFrom(RowKey(row - 1), RowKey(row), std::numeric_limits<std::size_t>::max(), agreed,
                                  trail) <= 0;
}

DictionaryRep_EX_Compiled::CollationPrefix DictionaryRep_EX_Compiled::RowPrefixOf(const char* key)
{
    const std::size_t length = strnlen(key, kPrefixBytes);
    if (const std::optional<std::uint64_t> ascii = AsciiPrefix({key, length}))
        return {*ascii, length, false};
    return PrefixOf(key, kPrefixBytes);
}

DictionaryRep_EX_Compiled::SearchKey DictionaryRep_EX_Compiled::SearchKeyOf(std::string_view key)
{
    const std::optional<std::uint64_t> ascii = AsciiPrefix(key);
    const CollationPrefix prefix =
        ascii ? CollationPrefix{*ascii, std::min(key.size(), kPrefixBytes), false} : PrefixOf(key.data(), key.size());
    return {key, prefix, LengthMask(prefix.length), prefix.length == kPrefixBytes && key.size() > kPrefixBytes};
}

std::uint64_t DictionaryRep_EX_Compiled::LengthMask(std::size_t length)
{
    return length == 0 ? 0 : ~std::uint64_t{0} << (8 * (kPrefixBytes - length));
}

bool DictionaryRep_EX_Compiled::PrefixAgrees(DWORD row, const SearchKey& key) const
{
    return (rowPrefixes_[row] & key.mask) == key.prefix.bytes;
}

// Every row's prefix is kept in the filter at each of its lengths, since a key agrees
// with a row over the key's own length. The lengths over which a row agrees with the row
// before are in the filter already (a prefix holds no NUL, so the row before reaches as
// far): only the longer ones are added, which for rows in order are few. They are
// counted first, so that the filter has room for as many as are added.
void DictionaryRep_EX_Compiled::IndexRowPrefixes(const std::vector<std::uint8_t>& lengths)
{
    const auto agreedWithBefore = [&](DWORD row) {
        const std::uint64_t before = row == 0 ? 0 : rowPrefixes_[row - 1];
        return static_cast<std::size_t>(std::countl_zero(rowPrefixes_[row] ^ before) / 8);
    };
    std::size_t added = 0;
    for (DWORD row = 0; row < RowCount(); ++row)
        added += lengths[row] - std::min<std::size_t>(lengths[row], agreedWithBefore(row));
    rowPrefixFilter_ = PrefixFilter(added);
    for (DWORD row = 0; row < RowCount(); ++row)
        for (std::size_t length = agreedWithBefore(row) + 1; length <= lengths[row]; ++length)
            rowPrefixFilter_.Add(rowPrefixes_[row] & LengthMask(length));
}

// LowerBound over keys in order, comparing the rows' prefixes over the key's length (to
// its NUL): where they differ they decide as the byte-wise comparison would. A row whose
// prefix agrees is not before a key that ends within the prefix; past the prefix the key
// itself is compared from there on.
DWORD DictionaryRep_EX_Compiled::OrderedLowerBound(const SearchKey& key, const SearchRange& range) const
{
    const auto before = [&](DWORD row) {
        const std::uint64_t bytes = rowPrefixes_[row] & key.mask;
        if (bytes != key.prefix.bytes || !key.longer)
            return bytes < key.prefix.bytes;
        std::size_t agreed = kPrefixBytes;
        bool trail = key.prefix.trail;
        return CompareNoCaseSjisNFrom(RowKey(row), key.text.data(), key.text.size(), agreed, trail) < 0;
    };
    DWORD first = range.first;
    DWORD count = range.last - first;
    while (count > 0) {
        const DWORD half = count / 2;
        if (before(first + half)) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

// Rows whose first two bytes come before the key's are before it, those whose first two
// come after it are not: the key's place lies among the rows of its first two bytes (or
// right after them), or of its first byte when that has no table of second bytes.
DictionaryRep_EX_Compiled::SearchRange DictionaryRep_EX_Compiled::RowsOfFirstBytes(int first,
                                                                                  std::string_view key) const
{
    const auto byte = static_cast<std::size_t>(first);
    if (key.size() < 2 || !secondByteRows_[byte])
        return {firstByteRows_[byte], firstByteRows_[byte + 1]};
    const SecondByteRows& rows = *secondByteRows_[byte];
    const std::size_t second = SecondByteOf(first, key.data());
    return {rows[second], rows[second + 1]};
}

// Over keys in order, the row before which the key belongs lies among the rows of its first
// bytes (or right after them), and every search finds that same row; the resumable search
// is kept for keys out of order, where the answer depends on the rows the search visits.
DWORD DictionaryRep_EX_Compiled::FindRow(const SearchKey& search)
{
    if (keysInOrder_) {
        const int first = search.text.empty() ? -1 : FirstByteOf(search.text.data());
        if (first < 0)
            return LowerBound(std::string(search.text), 0, RowCount());
        return OrderedLowerBound(search, RowsOfFirstBytes(first, search.text));
    }
    const std::string key(search.text);
    std::lock_guard lock(lookupLock_);
    DWORD row;
    if (CanResume(key)) {
        row = ScanFrom(cachedRow_, key);
        if (row == RowCount())
            return row;
    } else {
        row = LowerBound(key, 0, RowCount());
    }
    cachedText_ = key;
    cachedRow_ = row;
    return row;
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Compiled::LookupByText(const char* text, std::size_t length,
                                                                   MaybeAnyLongerCallback* callback)
{
    std::vector<Entry_EX> entries;
    CollectByText(text, length, callback, entries);
    return MakeIteratorOver(std::move(entries));
}

void DictionaryRep_EX_Compiled::CollectByText(const char* text, std::size_t length, MaybeAnyLongerCallback* callback,
                                              std::vector<Entry_EX>& entries)
{
    if (length > kMaxKeyBytes)
        return;
    const SearchKey search = SearchKeyOf(std::string_view(text, length));
    // A key whose first bytes no row's agree with finds nothing and tells nothing; the
    // filter tells most such keys (most look-ups of a sentence's spans) without a search.
    if (keysInOrder_ && search.prefix.length > 0 && !rowPrefixFilter_.MayHold(search.prefix.bytes))
        return;
    const DWORD found = FindRow(search);
    // A row whose first bytes differ from the key's neither equals it nor begins with it.
    if (found == RowCount() || (keysInOrder_ && !PrefixAgrees(found, search)))
        return;
    const std::string key(text, length);
    const std::size_t before = entries.size();
    for (DWORD row = found; row < RowCount() && CompareHeadwords(RowKey(row), key.c_str()) == 0; ++row)
        entries.push_back(MakeEntry(RowEntry(row)));
    const bool longerMayExist =
        entries.size() != before || CompareNoCaseSjisN(RowKey(found), key.c_str(), key.size()) == 0;
    if (callback && longerMayExist)
        callback->MaybeAnyLonger();
}

ForwardIterator<Entry_EX> DictionaryRep_EX_Compiled::LookupByPrefix(std::string_view text)
{
    if (text.size() > kMaxKeyBytes)
        return MakeEmptyIterator<Entry_EX>();
    std::string prefix(text);
    const DWORD found = FindRow(SearchKeyOf(prefix));
    if (found == RowCount())
        return MakeEmptyIterator<Entry_EX>();
    return ForwardIterator<Entry_EX>(new LookupByPrefixOnDemandIteratorRep_EX_Compiled(this, std::move(prefix), found));
}

DictionaryInterface_* DictionaryRep_EX_Compiled::GetInterface(const char* name)
{
    if (!name)
        return nullptr;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot) {
        if (std::strcmp(name, kInterfaceNames[slot]) == 0)
            return InterfaceAt(slot);
    }
    return nullptr;
}

DictionaryInterface_* DictionaryRep_EX_Compiled::InterfaceAt(std::size_t slot)
{
    switch (slot) {
    case kLearning: return MadeOnce(learning_, [this] { return NewLearningInterface(); });
    case kInfo: return MadeOnce(info_, [this] { return NewInfoInterface(); });
    case kIdioms: return GetAlmightyIdiomInterface();
    case kForms: return GetGrammaticalFormWordsInterface();
    case kLowerCase: return GetLowerCaseWordsInterface();
    case kCannotBegin: return GetCannotBeginSentInterface();
    case kCannotEnd: return GetCannotEndSentInterface();
    case kCannotBeginAndEnd: return GetCannotBeginAndEndSentInterface();
    case kCanUseUpPeriod: return GetCanUseUpPeriodInterface();
    default: return GetSingleWordsWithPeriodsInterface();
    }
}

template <class Interface, class Make>
Interface* DictionaryRep_EX_Compiled::MadeOnce(std::unique_ptr<Interface>& kept, Make make)
{
    std::lock_guard lock(interfaceLock_);
    if (!kept)
        kept = make();
    return kept.get();
}

AlmightyIdiomInterface_* DictionaryRep_EX_Compiled::GetAlmightyIdiomInterface()
{
    return MadeOnce(idioms_, [this] {
        return image_.GetHeader().idiomTable != 0 ? NewIdiomInterface() : nullptr;
    });
}

GrammaticalFormWordsInterface_* DictionaryRep_EX_Compiled::GetGrammaticalFormWordsInterface()
{
    return MadeOnce(forms_, [this] { return NewFormsInterface(); });
}

LowerCaseWordsInterface_* DictionaryRep_EX_Compiled::GetLowerCaseWordsInterface()
{
    return MadeOnce(lowerCaseWords_, [this] { return std::make_unique<LowerCaseWordsInterface_Lookup>(this); });
}

CannotBeginSentInterface_* DictionaryRep_EX_Compiled::GetCannotBeginSentInterface()
{
    return MadeOnce(cannotBeginSent_, [this] { return std::make_unique<CannotBeginSentInterface_Lookup>(this); });
}

CannotEndSentInterface_* DictionaryRep_EX_Compiled::GetCannotEndSentInterface()
{
    return MadeOnce(cannotEndSent_, [this] { return std::make_unique<CannotEndSentInterface_Lookup>(this); });
}

// Only a format with flag G tells which words can neither begin nor end a sentence.
CannotBeginAndEndSentInterface_* DictionaryRep_EX_Compiled::GetCannotBeginAndEndSentInterface()
{
    return MadeOnce(cannotBeginAndEndSent_, [this] {
        return image_.GetLayout().flagGBit < 0 ? nullptr
                                               : std::make_unique<CannotBeginAndEndSentInterface_Lookup>(this);
    });
}

CanUseUpPeriodInterface_* DictionaryRep_EX_Compiled::GetCanUseUpPeriodInterface()
{
    return MadeOnce(canUseUpPeriod_, [this] { return std::make_unique<CanUseUpPeriodInterface_Lookup>(this); });
}

SingleWordsWithPeriodsInterface_* DictionaryRep_EX_Compiled::GetSingleWordsWithPeriodsInterface()
{
    return MadeOnce(singleWordsWithPeriods_,
                    [this] { return std::make_unique<SingleWordsWithPeriodsInterface_Lookup>(this); });
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Compiled::Begin()
{
    return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Compiled(this, image_.GetHeader().entryTable));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Compiled::End()
{
    const auto& header = image_.GetHeader();
    return BidirectionalIterator<Entry_EX>(new EntryIteratorRep_Entry_EX_Compiled(this, header.entryTable + 4 * header.entryCount));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_Compiled::Find(const Entry_EX& entry)
{
    auto it = Begin();
    while (!it.AtEnd() && !entry.IsSameEntry(it.Current()))
        it.Next();
    return it;
}

const SemanticSlots* DictionaryRep_EX_Compiled::KeptSlots(DWORD block)
{
    std::lock_guard lock(slotsLock_);
    auto& kept = keptSlots_[block];
    if (!kept)
        kept = std::make_unique<SemanticSlots>(compiled::DecodeSlots(image_, block));
    return kept.get();
}

DictionaryRep_EX_40Compiled::DictionaryRep_EX_40Compiled(int descriptor)
    : DictionaryRep_EX_Compiled(descriptor, compiled::kLayout40)
{
}

Entry_EX DictionaryRep_EX_40Compiled::MakeEntry(DWORD locator) { return Entry_EX(new EntryRep_EX_40Compiled(this, locator)); }

std::unique_ptr<DictionaryInterface_> DictionaryRep_EX_40Compiled::NewLearningInterface()
{
    return std::make_unique<Dictionary_EX_40Compiled_LearningInterface>();
}

std::unique_ptr<DictionaryInterface_> DictionaryRep_EX_40Compiled::NewInfoInterface()
{
    return std::make_unique<Dictionary_EX_40CompiledMiscDictInfoIface>(Image());
}

std::unique_ptr<AlmightyIdiomInterface_> DictionaryRep_EX_40Compiled::NewIdiomInterface()
{
    return std::make_unique<Dictionary40Compiled_AlmightyIdiomInterface>(Image());
}

std::unique_ptr<GrammaticalFormWordsInterface_> DictionaryRep_EX_40Compiled::NewFormsInterface()
{
    return std::make_unique<Dictionary40Compiled_GrammaticalFormInterface>(Image());
}

DictionaryRep_EX_50Compiled::DictionaryRep_EX_50Compiled(int descriptor)
    : DictionaryRep_EX_Compiled(descriptor, compiled::kLayout50)
{
}

Entry_EX DictionaryRep_EX_50Compiled::MakeEntry(DWORD locator) { return Entry_EX(new EntryRep_EX_50Compiled(this, locator)); }

std::unique_ptr<DictionaryInterface_> DictionaryRep_EX_50Compiled::NewLearningInterface()
{
    return std::make_unique<Dictionary_EX_50Compiled_LearningInterface>();
}

std::unique_ptr<DictionaryInterface_> DictionaryRep_EX_50Compiled::NewInfoInterface()
{
    return std::make_unique<Dictionary_EX_50CompiledMiscDictInfoIface>(Image());
}

std::unique_ptr<AlmightyIdiomInterface_> DictionaryRep_EX_50Compiled::NewIdiomInterface()
{
    return std::make_unique<Dictionary50Compiled_AlmightyIdiomInterface>(Image());
}

std::unique_ptr<GrammaticalFormWordsInterface_> DictionaryRep_EX_50Compiled::NewFormsInterface()
{
    return std::make_unique<Dictionary50Compiled_GrammaticalFormInterface>(Image());
}

} // namespace enja
