// A user dictionary as the engine's dictionary model sees it: the shared file object of a
// user-dictionary file, looked up by text (with a cache of the last text the file did not
// have), by prefix and in order, and the named interfaces it offers: learning, browsing
// and editing, dictionary information, paging through records and the word lists of
// lower-case words, words that can use up a period and single words with periods. Its entries are made on
// demand from the file's records and never changed through the engine.
#pragma once

#include "engine/enja/dict/DictionaryInfo.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/WordLists.h"
#include "engine/enja/userdict/UDFileRefs.h"

#include <memory>
#include <mutex>
#include <string>

namespace enja {

class UDStatisticsInterface;
class Dict_EX50_UDBrowsingAndEditingInterface;
class Dictionary_EX_UD_MiscDictInfoIface;
class Dict_UD50_InOrderDictionaryIteratorInterface;

class DictionaryRep_EX_50UserDict : public DictionaryRep_EX {
public:
    static constexpr WORD kNewId = 10000;

    // Over the file object's IDispatch; learning is off until SetLearning turns it on.
    DictionaryRep_EX_50UserDict(IDispatch* file, bool writable);
    ~DictionaryRep_EX_50UserDict() override;

    WORD GetId() const override { return id_; }
    void SetId(WORD id) override { id_ = id; }
    AttributeBits GetAttributeBits() const override { return {}; }
    void SetAttributeBits(const AttributeBits& bits) override;
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override;
    ForwardIterator<Entry_EX> LookupByPrefix(std::string_view text) override;
    DictionaryInterface_* GetInterface(const char* name) override;
    bool IsWritable() const override { return writable_; }
    BidirectionalIterator<Entry_EX> Begin() override;
    BidirectionalIterator<Entry_EX> End() override;
    BidirectionalIterator<Entry_EX> Find(const Entry_EX& entry) override;
    Entry_EX AddEntry(std::string_view headword) override;
    void RemoveEntry(const Entry_EX& entry) override;
    // The file's change count: edits and learned values are both written to the file.
    std::optional<std::uint64_t> ChangeSerial() const override;

    // Makes or deletes the learning interface (deleting it saves the file).
    void SetLearning(bool on);

    const UDFileRefs& Refs() const { return refs_; }

private:
    [[noreturn]] void Refuse();
    // Whether the file may have a longer key for the text: false when the text extends
    // the text last missed and the file has not changed since.
    bool MissCachedFor(const std::string& text);

    WORD id_ = kNewId;
    bool writable_;
    UDFileRefs refs_;

    std::mutex interfaceLock_;
    std::unique_ptr<Dict_EX50_UDBrowsingAndEditingInterface> browsing_;
    std::unique_ptr<Dictionary_EX_UD_MiscDictInfoIface> information_;
    std::unique_ptr<LowerCaseWordsInterface_Lookup> lowerCaseWords_;
    std::unique_ptr<CanUseUpPeriodInterface_Lookup> canUseUpPeriod_;
    std::unique_ptr<SingleWordsWithPeriodsInterface_Lookup> singleWordsWithPeriods_;
    std::unique_ptr<UDStatisticsInterface> learning_;
    std::unique_ptr<Dict_UD50_InOrderDictionaryIteratorInterface> inOrder_;

    mutable std::mutex lookupLock_;
    bool noMissCached_ = true;
    std::string lastMiss_;
    LONG changesAtMiss_ = 0;
};

// A handle on a new user dictionary over the file object.
Dictionary_EX NewUserDictionary(IDispatch* file, bool writable);
// Switches the learning of a handle's user dictionary; std::bad_cast for another kind.
void SetUserDictionaryLearning(const Dictionary_EX& dictionary, bool on);

// The information interface: the file's number of entries, size and whether it may change.
class Dictionary_EX_UD_MiscDictInfoIface : public MiscelaneousDictionaryInfoInterface_ {
public:
    explicit Dictionary_EX_UD_MiscDictInfoIface(UDFileRefs refs) : refs_(std::move(refs)) {}
    DWORD GetNumberOfEntries() override;
    std::uint64_t GetFileSize() override;
    bool IsModifiable() override;

private:
    UDFileRefs refs_;
};

} // namespace enja
