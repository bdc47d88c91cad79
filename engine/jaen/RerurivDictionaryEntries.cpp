// The wrapper's dictionary look-up and user-dictionary entries: words looked up in the
// system, technical and user dictionaries, complete user entries added and deleted, each
// user dictionary's count entry, listings of a user dictionary, and the parts of speech a
// new headword may take.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "engine/jaen/DictionaryBaseName.h"
#include "engine/jaen/EntryInputForm.h"
#include "platform/text/Conversion.h"

#include <algorithm>
#include <cstdlib>

namespace jaen {
namespace {

// The headword under which a user dictionary stores its own entry count as an ordinary entry.
constexpr std::u16string_view kCountHeadword = u"＊＊エントリ数管理＊＊";

std::u16string Wide(const char* sjis) { return sjis ? text::ToUtf16(sjis, 932) : std::u16string(); }

// Builds the entry that stores a count. The number is its only translation, so 42 is stored as the
// text "42", which CountOf reads back.
DictionaryLookupResult CountEntry(std::u16string_view dictionary, std::int32_t count)
{
    DictionaryLookupResult entry;
    entry.dictionaryName = dictionary;
    entry.headword = kCountHeadword;
    entry.partOfSpeech = u"名詞";
    entry.translations.push_back({text::FromUtf8(std::to_string(count)), {EntryAttribute(u"英品詞", u"noun")}});
    return entry;
}

// The count a count entry holds: its first translation read as a decimal number.
std::int32_t CountOf(const DictionaryLookupResult& entry)
{
    if (entry.translations.empty())
        return 0;
    // Text that does not begin with a number reads as 0.
    return std::atoi(text::ToUtf8(entry.translations.front().text).c_str());
}

// Copies the library's null-terminated list as UTF-8 names; a null list gives an empty result.
std::vector<std::string> Candidates(const char* const* candidates)
{
    std::vector<std::string> names;
    for (const char* const* candidate = candidates; candidate && *candidate; ++candidate)
        names.push_back(text::ToUtf8(Wide(*candidate)));
    return names;
}

// Deletes a dump file when the count is taken.
class RemovedFile {
public:
    explicit RemovedFile(std::filesystem::path file) : file_(std::move(file)) {}
    ~RemovedFile()
    {
        // The error code form of remove is used because a destructor must not throw; a file that
        // cannot be removed stays behind.
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
    // Copying is barred because the first copy destroyed would delete the file the other still
    // names.
    RemovedFile(const RemovedFile&) = delete;
    RemovedFile& operator=(const RemovedFile&) = delete;
    const std::filesystem::path& Path() const { return file_; }

private:
    std::filesystem::path file_;
};

bool Has(const std::vector<std::string>& candidates, std::string_view name)
{
    return std::find(candidates.begin(), candidates.end(), name) != candidates.end();
}

} // namespace

// Looks a word up in the dictionaries now selected and keeps the translations whose code occurs in
// `filter`. It neither takes the lock nor selects dictionaries, so the public look-ups do both as
// needed before calling it.
std::vector<DictionaryLookupResult> RerurivEngineWrapper::ShowEntries(std::u16string_view word, bool exact,
                                                                      std::u16string_view dictionary,
                                                                      std::string_view filter)
{
    const std::string sjis = text::FromUtf16(word, 932);
    const MtDicRecord* records = nullptr;
    Check(L().mt_dic_show_ex(1, sjis.c_str(), &records));
    std::vector<DictionaryLookupResult> found;
    for (const MtDicRecord* record = records; record && record->headword; ++record) {
        // The comparison is made on the code page 932 bytes, so a headword differing in width or
        // case is not exact.
        if (exact && sjis != record->headword)
            continue;
        DictionaryLookupResult prepared;
        prepared.dictionaryName = dictionary;
        prepared.headword = Wide(record->headword);
        prepared.partOfSpeech = Wide(record->partOfSpeech);
        DictionaryLookupResult gathered = prepared;
        for (const MtDicTranslation* pair = record->translations; pair && pair->text; ++pair) {
            const std::string_view code = pair->code ? pair->code : "";
            // The code is searched for within the filter, so a pair without a code, taken as empty
            // text, passes every filter.
            if (filter.find(code) == std::string_view::npos)
                continue;
            // For user entries the translations of a record form one result; for other filters
            // each makes its own. Three matching translations give one entry with "u" and three
            // entries with "c".
            if (filter == "u") {
                gathered.translations.push_back({Wide(pair->text), {}});
            } else {
                DictionaryLookupResult single = prepared;
                single.translations.push_back({Wide(pair->text), {}});
                found.push_back(std::move(single));
            }
        }
        // A record whose translations were all filtered out adds nothing.
        if (filter == "u" && !gathered.translations.empty())
            found.push_back(std::move(gathered));
    }
    return found;
}

std::vector<DictionaryLookupResult> RerurivEngineWrapper::LookupSystemDictionary(std::u16string_view word, bool exact,
                                                                                 std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    return ShowEntries(word, exact, dictionary, "c");
}

std::vector<DictionaryLookupResult> RerurivEngineWrapper::LookupTechnicalDictionary(std::u16string_view word,
                                                                                    bool exact,
                                                                                    std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    // The selection has to come before the look-up, as ShowEntries gives the library only the
    // word.
    SetTechDictionaries({LibraryBaseName(dictionary)});
    return ShowEntries(word, exact, dictionary, "t");
}

// Finds the matching headwords first, then fetches the full listing of each, because ShowEntries
// fills in only headword, part of speech and translation texts.
std::vector<DictionaryLookupResult> RerurivEngineWrapper::LookupUserDictionary(std::u16string_view word, bool exact,
                                                                               std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    SetUserDictionaries({LibraryBaseName(dictionary)});
    std::vector<DictionaryLookupResult> complete;
    bool wordFound = false;
    for (const DictionaryLookupResult& entry : ShowEntries(word, exact, dictionary, "u")) {
        wordFound |= entry.headword == word;
        for (DictionaryLookupResult& full : ShowFullEntries(entry.headword, dictionary))
            complete.push_back(std::move(full));
    }
    // When the search did not return the word itself, its full listing is asked for directly, so
    // an entry the first search leaves out can still be found.
    if (!wordFound) {
        for (DictionaryLookupResult& full : ShowFullEntries(word, dictionary))
            complete.push_back(std::move(full));
    }
    return complete;
}

std::vector<DictionaryLookupResult> RerurivEngineWrapper::ShowFullEntries(std::u16string_view headword,
                                                                          std::u16string_view dictionary)
{
    const char* listing = nullptr;
    Check(L().mt_dic2_show(1, text::FromUtf16(headword, 932).c_str(), &listing));
    // A null or empty listing means no entries and is not an error.
    if (listing == nullptr || *listing == '\0')
        return {};
    DictionaryTextReader reader;
    reader.PointAt(listing, std::u16string(dictionary));
    return reader.ReadEntries();
}

// Looks up the entry that stores the count and takes the first if there are several. The look-up
// locks again while the callers here hold lock_, so that lock must stay re-entrant for its thread.
// It also leaves this dictionary selected as the user dictionary.
std::optional<DictionaryLookupResult> RerurivEngineWrapper::FindCountEntry(std::u16string_view dictionary)
{
    std::vector<DictionaryLookupResult> found = LookupUserDictionary(kCountHeadword, true, dictionary);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

// The number of entries the library dumps into the file.
std::int32_t RerurivEngineWrapper::DumpCount(std::u16string_view dictionary, const std::filesystem::path& file)
{
    const std::string base = LibraryBaseName(dictionary);
    int count = 0;
    // A count entry present in the dictionary is dumped and counted like any other, so callers
    // make sure there is none first.
    Check(L().mt_dump_transdic_ex(1, base.c_str(), "*", file.c_str(), &count));
    return count;
}

// Gives the stored count only and never dumps the dictionary; nothing means that no count entry
// exists.
std::optional<std::int32_t> RerurivEngineWrapper::CountedEntries(std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    if (const std::optional<DictionaryLookupResult> counted = FindCountEntry(dictionary))
        return CountOf(*counted);
    return std::nullopt;
}

// Returns the stored count if there is one, else counts by dumping and stores the result. For 12
// entries without a count entry, the dump gives 12 and an entry holding "12" is added; the next
// call reads it without a dump.
std::int32_t RerurivEngineWrapper::GetEntryCount(std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    if (const std::optional<DictionaryLookupResult> counted = FindCountEntry(dictionary))
        return CountOf(*counted);
    // The guard removes the dump file on every way out, including an exception from the dump or
    // from storing the count.
    const RemovedFile dump(MakeUniqueDumpFile(folders_.temp, LibraryFileBaseName(dictionary)));
    const std::int32_t count = DumpCount(dictionary, dump.Path());
    try {
        SendEntry(CountEntry(dictionary, count), true);
    } catch (const EngineDeadException&) {
        // The count stands without its entry; the next count makes it again.
    }
    return count;
}

// Replaces the stored count. The result is false when finding, reading or deleting the old entry
// fails; a failure to add the new one gives true for EngineDeadException, and other exceptions
// reach the caller.
bool RerurivEngineWrapper::SetEntryCount(std::u16string_view dictionary, std::int32_t count)
{
    base::CriticalSectionLock own(lock_);
    try {
        if (const std::optional<DictionaryLookupResult> counted = FindCountEntry(dictionary)) {
            // An unchanged count needs no deletion and no addition.
            if (CountOf(*counted) == count)
                return true;
            // The old entry goes first, so that two count entries do not stand side by side and
            // FindCountEntry cannot pick the outdated one.
            SendEntry(*counted, false);
        }
    } catch (...) {
        return false;
    }
    try {
        SendEntry(CountEntry(dictionary, count), true);
    } catch (const EngineDeadException&) {
        // As when counting: the count entry comes back with the next count.
    }
    return true;
}

// Counts afresh whatever the stored count says. The count entry is deleted before the dump because
// it would be counted too: 12 entries and their count entry would give 13.
std::int32_t RerurivEngineWrapper::RecountEntries(std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    if (const std::optional<DictionaryLookupResult> counted = FindCountEntry(dictionary))
        SendEntry(*counted, false);
    const RemovedFile dump(MakeUniqueDumpFile(folders_.temp, LibraryFileBaseName(dictionary)));
    const std::int32_t count = DumpCount(dictionary, dump.Path());
    // The old count entry is already gone, so this only adds the new one.
    SetEntryCount(dictionary, count);
    return count;
}

// Adds or deletes one entry in the dictionary it names. It takes no lock itself; its callers hold
// lock_, which keeps the selection and the change together.
void RerurivEngineWrapper::SendEntry(const DictionaryLookupResult& entry, bool add)
{
    const std::optional<std::string> form = EntryInputForm(entry);
    // A refused entry throws before the dictionary selection is changed.
    if (!form)
        throw EntryRefused();
    // The add and delete calls receive only the entry's text, so the selected user dictionary
    // decides where the change lands.
    SetUserDictionaries({LibraryBaseName(entry.dictionaryName)});
    Check(add ? L().mt_dic2_add(1, form->c_str()) : L().mt_dic2_del(1, form->c_str()));
}

// Leaves the dictionary's count entry as it was; a changed number of entries is stored through
// SetEntryCount or RecountEntries.
void RerurivEngineWrapper::AddEntryText(const DictionaryLookupResult& entry)
{
    base::CriticalSectionLock own(lock_);
    SendEntry(entry, true);
}

// The whole entry is sent, not just its headword, and the count entry is left unchanged here too.
void RerurivEngineWrapper::DeleteEntryText(const DictionaryLookupResult& entry)
{
    base::CriticalSectionLock own(lock_);
    SendEntry(entry, false);
}

// Dumps a user dictionary to a file and opens it for reading. The count entry is removed before
// the dump, so it does not show up in the listing, and is put back with the fresh count
// afterwards. The result is null for an empty dictionary or a file that does not open.
std::unique_ptr<DictionaryListing> RerurivEngineWrapper::OpenDictionaryListing(std::u16string_view dictionary)
{
    base::CriticalSectionLock own(lock_);
    if (const std::optional<DictionaryLookupResult> counted = FindCountEntry(dictionary))
        SendEntry(*counted, false);
    auto listing = std::make_unique<DictionaryListing>(
        MakeUniqueDumpFile(folders_.temp, LibraryFileBaseName(dictionary)), std::u16string(dictionary));
    const std::int32_t count = DumpCount(dictionary, listing->File());
    // Returns before the count entry is put back, so an emptied dictionary has none until its
    // entries are next counted.
    if (count == 0)
        return nullptr;
    SetEntryCount(dictionary, count);
    // Opened only now, since the file has its content only after the dump.
    listing->Open();
    return listing->IsOpen() ? std::move(listing) : nullptr;
}

// Names the parts of speech a new headword may take, in a fixed order. Noun, ProperNoun,
// SahenNoun, Determiner and Counting Suffix are given whatever the library offers; the others
// depend on its candidates. A headword offered only "形容詞" gets those five and Adjective, placed
// after SahenNoun.
std::vector<std::u16string> RerurivEngineWrapper::GetValidSourcePOS(std::u16string_view headword)
{
    base::CriticalSectionLock own(lock_);
    const char* const* offered = nullptr;
    Check(L().mt_dic_get_sw_pos_cand(1, text::FromUtf16(headword, 932).c_str(), &offered));
    const std::vector<std::string> candidates = Candidates(offered);
    std::vector<std::u16string> names = {u"Noun", u"ProperNoun"};
    // Any one of the four conjugation classes is enough, and several still give a single "Verb";
    // GetValidSourceSubPOS tells them apart.
    if (Has(candidates, "五段活用動詞") || Has(candidates, "一段活用動詞") || Has(candidates, "さ行変格活用動詞") ||
        Has(candidates, "か行変格活用動詞"))
        names.push_back(u"Verb");
    names.push_back(u"SahenNoun");
    if (Has(candidates, "形容詞"))
        names.push_back(u"Adjective");
    if (Has(candidates, "形容動詞"))
        names.push_back(u"Nominal Adjective");
    if (Has(candidates, "副詞"))
        names.push_back(u"Adverb");
    names.push_back(u"Determiner");
    names.push_back(u"Counting Suffix");
    return names;
}

// Gives the finer classes of a part of speech. Only "Verb" depends on the headword and asks the
// library, so only that branch takes the lock; the others return fixed lists, and an unknown part
// of speech gives an empty one.
std::vector<std::u16string> RerurivEngineWrapper::GetValidSourceSubPOS(std::u16string_view headword,
                                                                       std::u16string_view partOfSpeech)
{
    if (partOfSpeech == u"Verb") {
        base::CriticalSectionLock own(lock_);
        const char* const* offered = nullptr;
        Check(L().mt_dic_get_sw_pos_cand(1, text::FromUtf16(headword, 932).c_str(), &offered));
        const std::vector<std::string> candidates = Candidates(offered);
        std::vector<std::u16string> names;
        // Pairs the library's class names with the short names returned; "か行変格活用動詞" becomes "カ変".
        // Results follow the order of this table, not that of the library's list.
        const std::pair<const char*, const char16_t*> kinds[] = {
            {"五段活用動詞", u"五段"}, {"一段活用動詞", u"一段"}, {"さ行変格活用動詞", u"サ変"}, {"か行変格活用動詞", u"カ変"}};
        for (const auto& [candidate, name] : kinds) {
            if (Has(candidates, candidate))
                names.push_back(name);
        }
        return names;
    }
    if (partOfSpeech == u"Noun" || partOfSpeech == u"SahenNoun")
        return {u"", u"人", u"組織", u"動物", u"植物", u"物", u"手段", u"場所", u"時間", u"属性", u"部分", u"概念", u"行為"};
    if (partOfSpeech == u"ProperNoun")
        return {u"姓", u"名", u"地名", u"企業名", u"その他"};
    if (partOfSpeech == u"Function")
        return {u"名詞名詞", u"名詞動詞", u"動詞名詞", u"動詞動詞"};
    return {};
}

} // namespace jaen
