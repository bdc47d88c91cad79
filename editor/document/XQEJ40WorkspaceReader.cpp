/*
 * Reads an old workspace through one forward-moving cursor. Construction takes the options first,
 * then sorts the dictionaries into those in use and those merely referenced, and last indexes both
 * lists by id. The preferences are then built from the options and the in-use list alone, while
 * the sentence calls use the index to turn stored dictionary ids into names and then into ids of
 * the caller's table. Each sentence is read at the cursor's current position, so a caller
 * alternates AtEnd, ReadSentenceRecord and NextSentence.
 */
#include "editor/document/XQEJ40WorkspaceReader.h"

#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/WorkspaceOptionTable.h"

#include "common/prefs/UILanguage.h"
#include "common/services/FileFunctions.h"
#include "common/services/TranslationPreferencesRef.h"
#include "common/services/URLPrefixes.h"
#include "platform/text/Conversion.h"

#include <algorithm>

namespace editor {

namespace {

constexpr std::uint32_t kSystemDictionaryType = 3;
constexpr std::uint32_t kUseInList = 2;
constexpr std::uint32_t kCP932 = 932;

bool Japanese()
{
    return client::UILanguageIndex == client::eUILanguageJapanese;
}

void LogLine(const char16_t* english, const char16_t* japanese)
{
    GetErrorLoggingWindow().AddMessage(Japanese() ? japanese : english);
}

// The name as a "file:///" address, as the engines name dictionary files.
std::string FileURL(const std::string& name)
{
    if (client::IsFileURL(name))
        return name;
    return (name.starts_with('/') ? "file://" : "file:///") + name;
}

client::FileStream OpenWorkspace(const std::filesystem::path& path)
{
    return client::OpenFileWithFullPath(path, "rb");
}

// The part-of-speech name of a stored type; none for a type outside the table.
const char16_t* POSName(std::uint32_t type)
{
    // This bit is tested first and outranks the low byte, so 0x8001 is "Untranslated" and not
    // "Noun".
    if ((type & 0x8000) != 0)
        return u"Untranslated";
    // Bits 8 to 14 are ignored: 0x0141 has the low byte 65 and gives "Noun Phrase".
    switch (type & 0xFF) {
    case 1: return u"Noun";
    case 2: return u"Verb";
    case 3: return u"Adjective";
    case 4: return u"Adverb";
    case 5: return u"Auxiliary";
    case 6: return u"Conjunction";
    case 65: return u"Noun Phrase";
    case 66: return u"Verb Phrase";
    case 67: return u"Prepositional Phrase";
    case 68: return u"Adjective Phrase";
    case 69: return u"Adverb Phrase";
    case 129: return u"Group";
    default: return nullptr;
    }
}

} // namespace

std::string FindSystemDictionaryName(IUnknown* preferences)
{
    for (const std::string& name : client::GetDictionaryNames(preferences)) {
        if (client::IsSystemDictionary(preferences, name))
            return name;
    }
    return {};
}

std::u16string ShiftJISToWide(std::string_view text)
{
    try {
        return text::ToUtf16Strict(text, kCP932);
    } catch (const text::ConversionError&) {
        return text::ToUtf16(text, CP_ACP);
    }
}

XQEJ40WorkspaceReader::XQEJ40WorkspaceReader(const std::filesystem::path& path, IUnknown* preferences)
    : file_(OpenWorkspace(path))
{
    const int header = cursor_.Open(file_);
    if (header == 2 || header == 4)
        throw WorkspaceReaderException(header);
    const std::string systemDictionary = FindSystemDictionaryName(preferences);
    ReadOptions();
    ReadDictionaries(systemDictionary);
    // Must come after ReadDictionaries, because the positions of referenced entries depend on the
    // final size of the in-use list.
    BuildDictionaryIndex();
}

XQEJ40WorkspaceReader::~XQEJ40WorkspaceReader()
{
    // Runs before the members are destroyed, so the file is still open while the cursor closes.
    cursor_.Close();
}

void XQEJ40WorkspaceReader::ReadOptions()
{
    for (const WorkspaceOption& option : WorkspaceOptions()) {
        OldWorkspaceFile::OptionState state{};
        std::uint32_t value = 0;
        cursor_.GetOption(option.item, state, value);
        if (state == OldWorkspaceFile::OptionState::valid)
            options_.emplace_back(option.item, value);
    }
}

void XQEJ40WorkspaceReader::ReadDictionaries(const std::string& systemDictionary)
{
    // Added before the file's records so that it leads the referenced list. The index keeps the
    // first entry of an id, so a later referenced record with the default id can't displace it.
    referenced_.push_back({"", OldWorkspaceFile::kDefaultDictionaryId, kSystemDictionaryType});
    std::uint32_t count = 0;
    // The count is asked again on each pass and the loop ends at zero, so the cursor must also
    // advance past records that are skipped.
    for (cursor_.DictionaryCount(count); count != 0; cursor_.DictionaryCount(count)) {
        OldWorkspaceDictionary record;
        if (cursor_.GetDictionary(record) == 0 && record.use != 0) {
            // A system dictionary takes its name from the current preferences; the name stored in
            // the workspace is used only for the other types.
            std::string name = systemDictionary;
            if (record.type != kSystemDictionaryType)
                name = FileURL(Japanese() && !record.japaneseName.empty() ? record.japaneseName : record.name);
            (record.use == kUseInList ? inUse_ : referenced_).push_back({name, record.id, record.type});
        }
        cursor_.NextDictionary();
    }
}

void XQEJ40WorkspaceReader::BuildDictionaryIndex()
{
    // Numbers the two lists as if joined. With two dictionaries in use, positions 0 and 1 are
    // theirs and 2 is the first referenced one.
    std::size_t position = 0;
    for (const std::vector<Dictionary>* list : {&inUse_, &referenced_}) {
        for (const Dictionary& dictionary : *list) {
            // Ids are compared by their low 16 bits, here and in DictionaryOf, so 0x10005 and 5
            // count as the same id. The first one wins, which puts a dictionary in use ahead of a
            // referenced one.
            const auto id = static_cast<std::uint16_t>(dictionary.id);
            const bool present = std::any_of(index_.begin(), index_.end(), [id](const auto& entry) { return entry.first == id; });
            if (!present)
                index_.emplace_back(id, position);
            // Advances for duplicates too; otherwise later positions would no longer match the
            // lists.
            ++position;
        }
    }
}

const XQEJ40WorkspaceReader::Dictionary* XQEJ40WorkspaceReader::DictionaryOf(std::int32_t id) const
{
    const auto wanted = static_cast<std::uint16_t>(id);
    const auto found = std::find_if(index_.begin(), index_.end(), [wanted](const auto& entry) { return entry.first == wanted; });
    if (found == index_.end())
        return nullptr;
    const std::size_t position = found->second;
    if (position < inUse_.size())
        return &inUse_[position];
    return position - inUse_.size() < referenced_.size() ? &referenced_[position - inUse_.size()] : nullptr;
}

com::ComPtr<IDispatch> XQEJ40WorkspaceReader::MakeTranslationPreferences(IUnknown* preferences)
{
    const com::ComPtr<IDispatch> copy = client::TranslationPreferencesRef(preferences).Clone();
    const client::TranslationPreferencesRef made(copy.Get());
    // Looked up before the loop below blanks the Dictionary_ entries, so the search sees the list
    // as it was cloned.
    const std::string systemDictionary = FindSystemDictionaryName(copy.Get());
    if (systemDictionary.empty())
        throw NoSystemDictionaryInPreferences();
    // Blanks the numbered entries up to the first empty one. Without this, a copy with five
    // dictionaries and a workspace with two would keep the old entries 2, 3 and 4.
    for (int n = 0;; ++n) {
        const std::string name = "Dictionary_" + std::to_string(n);
        if (made.GetPreference(std::string_view(name)).empty())
            break;
        made.SetPreference(std::string_view(name), std::string_view());
    }
    for (std::size_t n = 0; n < inUse_.size(); ++n) {
        const Dictionary& dictionary = inUse_[n];
        made.SetPreference(std::string_view("Dictionary_" + std::to_string(n)),
                           std::string_view(dictionary.type == kSystemDictionaryType ? systemDictionary : dictionary.name));
    }
    for (const auto& [item, value] : options_) {
        // The result is used directly, which relies on ReadOptions having taken every item from
        // WorkspaceOptions().
        const WorkspaceOption* option = FindWorkspaceOption(item);
        made.SetPreference(std::string_view(option->preference), WorkspaceOptionText(*option, value));
    }
    return copy;
}

bool XQEJ40WorkspaceReader::AtEnd()
{
    std::uint32_t count = 0;
    cursor_.SentenceCount(count);
    return count == 0;
}

void XQEJ40WorkspaceReader::NextSentence()
{
    cursor_.NextSentence();
}

void XQEJ40WorkspaceReader::ReadSentenceRecord(SentenceRecord& record, std::uint32_t& state,
                                               client::DictionaryIDTable& table)
{
    std::string sourceBytes;
    std::string translationBytes;
    // Results 3 and 7 (totals passed, source folded) still give the sentence's texts.
    if (cursor_.GetSentence(state, sourceBytes, translationBytes) == 1)
        throw WorkspaceReaderException(1);
    // Both texts are decoded before the annotations are read, because the annotation ranges are
    // checked against UTF-16 lengths, not byte lengths.
    record.source = ShiftJISToWide(sourceBytes);
    record.translation = ShiftJISToWide(translationBytes);
    // The readers below only append, so a record reused for several sentences must be emptied
    // first.
    record.dictSources.clear();
    record.posSettings.clear();
    ReadDictSources(record.source, record.translation, table, record.dictSources);
    ReadPOSSettings(record.source, record.posSettings);
}

void XQEJ40WorkspaceReader::ReadDictSources(const std::u16string& source, const std::u16string& translation,
                                            client::DictionaryIDTable& table,
                                            std::vector<client::DictSourceEntry>& entries)
{
    std::uint32_t count = 0;
    for (cursor_.DictSourceCount(count); count != 0; cursor_.DictSourceCount(count)) {
        if (!TakeDictSource(source, translation, table, entries)) {
            LogLine(u"Ignoring error reading DictSourceInfo from workspace.",
                    u"辞書ソースデータ読み取り時のエラーを無視しました。");
            // Entries already taken stay in the record; the bad one and those after it are
            // dropped.
            return;
        }
        cursor_.NextDictSource();
    }
}

bool XQEJ40WorkspaceReader::TakeDictSource(const std::u16string& source, const std::u16string& translation,
                                           client::DictionaryIDTable& table,
                                           std::vector<client::DictSourceEntry>& entries)
{
    OldWorkspaceDictSource item;
    if (cursor_.GetDictSource(true, item) != 0)
        return false;
    // The sums are made in 64 bits because a 32-bit sum could wrap: 0xFFFFFFFF + 2 would become 1
    // and pass. A range may end exactly at the text's end, so in a text of 10, start 8 with length
    // 2 passes and length 3 fails.
    if (std::uint64_t(item.sourceStart) + item.sourceLength > source.size() ||
        std::uint64_t(item.translationStart) + item.translationLength > translation.size())
        return false;
    const Dictionary* dictionary = DictionaryOf(item.dictionaryId);
    if (dictionary == nullptr)
        return false;
    // The workspace's id is replaced by the table's id for the same name. This comes after all the
    // checks, so a rejected source adds no name to the table.
    std::int32_t id = 0;
    if (!table.Find(dictionary->name, &id))
        id = table.AddWithNewID(dictionary->name);
    entries.emplace_back(client::TextRange{item.sourceStart, item.sourceLength},
                         client::TextRange{item.translationStart, item.translationLength},
                         static_cast<std::uint32_t>(id), item.wordLength, item.sourcePOS, item.targetPOS);
    return true;
}

void XQEJ40WorkspaceReader::ReadPOSSettings(const std::u16string& source, std::vector<POSSettingInfo>& settings)
{
    std::uint32_t count = 0;
    for (cursor_.POSSettingCount(count); count != 0; cursor_.POSSettingCount(count)) {
        OldWorkspacePOSSetting item;
        // A failed read and an unknown type both give a null name, so the single test below
        // handles both.
        const char16_t* name = cursor_.GetPOSSetting(true, item) == 0 ? POSName(item.type) : nullptr;
        if (name == nullptr || item.start > source.size() || item.end > source.size() || item.start >= item.end) {
            LogLine(u"Ignoring error reading POSSetting from workspace.",
                    u"品詞設定データ読み取り時のエラーを無視しました。");
            return;
        }
        // The stored end is exclusive and becomes a length: start 3 and end 7 give length 4. The
        // test above has ensured start < end, so the subtraction can't wrap and no setting is
        // empty.
        settings.push_back({item.start, item.end - item.start, name});
        cursor_.NextPOSSetting();
    }
}

} // namespace editor
