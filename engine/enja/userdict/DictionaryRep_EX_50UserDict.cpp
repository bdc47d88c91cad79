/*
 * Answers the engine's dictionary calls from the COM file object held in refs_, and refuses the
 * calls that would change entries. Lookups turn the text into UTF-16, ask the file for an iterator
 * and wrap it so that it yields engine entries. LookupByText also remembers the last text without
 * a longer key, checked against the file's change count under lookupLock_. The named interfaces
 * are made on first request and owned by the dictionary under interfaceLock_, a separate lock, so
 * asking for one does not wait for a lookup.
 */
#include "engine/enja/userdict/DictionaryRep_EX_50UserDict.h"

#include "engine/enja/userdict/UDBrowsingAndEditingInterface.h"
#include "engine/enja/userdict/UDStatisticsInterface.h"
#include "engine/enja/userdict/UserDictionaryIterators.h"
#include "platform/text/Conversion.h"

#include <cstring>

namespace enja {

namespace {

LONG ChangeCountOf(IUDFileTranslation& file)
{
    LONG count = 0;
    ThrowIfFailed(file.get_ChangeCount(&count));
    return count;
}

// Creates the interface on the first call and returns the same object afterwards, when the
// arguments are ignored. The test and the creation are two steps, so callers hold interfaceLock_.
template <class Interface, class... Args>
Interface* MadeOnce(std::unique_ptr<Interface>& held, Args&&... args)
{
    if (!held)
        held = std::make_unique<Interface>(std::forward<Args>(args)...);
    return held.get();
}

} // namespace

DictionaryRep_EX_50UserDict::DictionaryRep_EX_50UserDict(IDispatch* file, bool writable)
    : writable_(writable), refs_(UDFileRefs::Of(file))
{
}

// Defined here because the unique_ptr members need their interface types complete when they are
// destroyed, and the header only declares those types.
DictionaryRep_EX_50UserDict::~DictionaryRep_EX_50UserDict() = default;

// Throws on every path, which is why the refused methods that have a return type need no return
// statement.
void DictionaryRep_EX_50UserDict::Refuse() { throw NotSupportedOnDictionary(Dictionary_EX(this)); }

void DictionaryRep_EX_50UserDict::SetAttributeBits(const AttributeBits&) { Refuse(); }
BidirectionalIterator<Entry_EX> DictionaryRep_EX_50UserDict::Find(const Entry_EX&) { Refuse(); }
Entry_EX DictionaryRep_EX_50UserDict::AddEntry(std::string_view) { Refuse(); }
void DictionaryRep_EX_50UserDict::RemoveEntry(const Entry_EX&) { Refuse(); }

std::optional<std::uint64_t> DictionaryRep_EX_50UserDict::ChangeSerial() const
{
    std::lock_guard lock(lookupLock_);
    // Going through 32 unsigned bits stops a negative count from being sign-extended: -1 becomes
    // 4294967295.
    return static_cast<std::uint32_t>(ChangeCountOf(refs_.Translation()));
}

// True when the text is a real extension of lastMiss_ and the file is unchanged, so the lookup can
// end with nothing found. After a miss at "cat", "cats" is covered but "cat" itself is not, since
// the file may hold that very key. The caller must hold lookupLock_.
bool DictionaryRep_EX_50UserDict::MissCachedFor(const std::string& text)
{
    // The flag has to be tested first: an empty lastMiss_ is a prefix of every text.
    if (noMissCached_ || text.size() <= lastMiss_.size() || text.compare(0, lastMiss_.size(), lastMiss_) != 0)
        return false;
    // A change of the file may have added a longer key: the miss no longer holds.
    if (ChangeCountOf(refs_.Translation()) != changesAtMiss_) {
        noMissCached_ = true;
        return false;
    }
    return true;
}

ForwardIterator<Entry_EX> DictionaryRep_EX_50UserDict::LookupByText(const char* text, std::size_t length,
                                                                    MaybeAnyLongerCallback* callback)
{
    std::string key(text, length);
    std::lock_guard lock(lookupLock_);
    if (MissCachedFor(key))
        return MakeEmptyIterator<Entry_EX>();
    IUDFileTranslation& file = refs_.Translation();
    // Read before the search: if the file changes in between, the stored count is already out of
    // date and the next check drops the miss.
    LONG changes = ChangeCountOf(file);
    com::ComPtr<IUDEntryIterator> found;
    VARIANT_BOOL longer = VARIANT_FALSE;
    ThrowIfFailed(file.FindInitialSubstring(com::Bstr(text::ToUtf16(key)).Get(), found.ReleaseAndGetAddressOf(),
                                            &longer));
    if (longer != VARIANT_FALSE) {
        noMissCached_ = true;
        // The callback runs with lookupLock_ held, and that mutex is not recursive, so it must not
        // call LookupByText or ChangeSerial on this dictionary.
        if (callback != nullptr)
            callback->MaybeAnyLonger();
    } else {
        // What is remembered is that no longer key exists, even if the search found entries for
        // the text itself.
        noMissCached_ = false;
        lastMiss_ = key;
        changesAtMiss_ = changes;
    }
    if (FileIteratorAtEnd(*found))
        return MakeEmptyIterator<Entry_EX>();
    return ForwardIterator<Entry_EX>(new MatchingInflectionIteratorRep_Entry_EX_50UserDict(this, refs_, found, key));
}

// Works without lookupLock_ and neither reads nor updates the remembered miss.
ForwardIterator<Entry_EX> DictionaryRep_EX_50UserDict::LookupByPrefix(std::string_view text)
{
    com::ComPtr<IUDEntryBidirectionalIterator> found;
    ThrowIfFailed(refs_.Translation().FindInflectedForm(com::Bstr(text::ToUtf16(text)).Get(),
                                                        found.ReleaseAndGetAddressOf(), nullptr));
    if (FileIteratorAtEnd(*found))
        return MakeEmptyIterator<Entry_EX>();
    return ForwardIterator<Entry_EX>(
        new LookupPrefixInflectionIteratorRep_Entry_EX_50UserDict(this, refs_, found, text));
}

// Names are compared exactly, and an unknown one gives null. The dictionary keeps ownership, so a
// returned pointer must not outlive it.
DictionaryInterface_* DictionaryRep_EX_50UserDict::GetInterface(const char* name)
{
    std::lock_guard lock(interfaceLock_);
    // Null while learning is off. SetLearning(false) destroys the object, so a pointer obtained
    // earlier ends there.
    if (std::strcmp(name, "DictionaryLearningInterface") == 0)
        return learning_.get();
    if (std::strcmp(name, "UDBrowsingAndEditingInterface") == 0)
        return MadeOnce(browsing_, refs_.dispatch.Get());
    if (std::strcmp(name, "MiscelaneousDictionaryInfoInterface") == 0)
        return MadeOnce(information_, refs_);
    if (std::strcmp(name, LowerCaseWordsList::kName) == 0)
        return MadeOnce(lowerCaseWords_, this);
    if (std::strcmp(name, CanUseUpPeriodList::kName) == 0)
        return MadeOnce(canUseUpPeriod_, this);
    if (std::strcmp(name, SingleWordsWithPeriodsList::kName) == 0)
        return MadeOnce(singleWordsWithPeriods_, this);
    if (std::strcmp(name, "InOrderDictionaryIteratorInterface") == 0)
        return MadeOnce(inOrder_, this, refs_);
    return nullptr;
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_50UserDict::Begin()
{
    return BidirectionalIterator<Entry_EX>(
        new EntryIteratorRep_Entry_EX_50UserDict(this, refs_, EntryIteratorRep_Entry_EX_50UserDict::Place::Begin));
}

BidirectionalIterator<Entry_EX> DictionaryRep_EX_50UserDict::End()
{
    return BidirectionalIterator<Entry_EX>(
        new EntryIteratorRep_Entry_EX_50UserDict(this, refs_, EntryIteratorRep_Entry_EX_50UserDict::Place::End));
}

void DictionaryRep_EX_50UserDict::SetLearning(bool on)
{
    std::lock_guard lock(interfaceLock_);
    if (!on)
        learning_.reset();
    else if (!learning_)
        learning_ = std::make_unique<UDStatisticsInterface>(refs_);
}

Dictionary_EX NewUserDictionary(IDispatch* file, bool writable)
{
    return Dictionary_EX(new DictionaryRep_EX_50UserDict(file, writable));
}

void SetUserDictionaryLearning(const Dictionary_EX& dictionary, bool on)
{
    dynamic_cast<DictionaryRep_EX_50UserDict&>(*dictionary.GetRep()).SetLearning(on);
}

// The numbers are asked from the file on each call, so they follow its changes.
DWORD Dictionary_EX_UD_MiscDictInfoIface::GetNumberOfEntries()
{
    LONG count = 0;
    ThrowIfFailed(refs_.File().get_NumberOfEntries(&count));
    return static_cast<DWORD>(count);
}

std::uint64_t Dictionary_EX_UD_MiscDictInfoIface::GetFileSize()
{
    LONG size = 0;
    ThrowIfFailed(refs_.File().get_FileSize(&size));
    return static_cast<std::uint64_t>(size);
}

bool Dictionary_EX_UD_MiscDictInfoIface::IsModifiable()
{
    LONG modifiable = 0;
    ThrowIfFailed(refs_.File().get_Modifiable(&modifiable));
    return modifiable != 0;
}

} // namespace enja
