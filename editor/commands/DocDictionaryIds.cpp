// The dictionary identifiers of translated words: an engine's entries taken into the
// document's numbering, and the dictionary facts of the word at the selection.
#include "editor/commands/DictSourceSearch.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/POSDisplayName.h"
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/framework/DictionaryNameIDMapping.h"
#include "common/prefs/UILanguage.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "common/services/TranslationPreferencesHelper.h"

#include <algorithm>

namespace editor {

namespace {

// Source part-of-speech codes of whole-sentence translation-memory matches that stand for
// themselves; any other code of such a match is 65002 plus the match's percentage.
constexpr std::uint32_t kExactMatchCodes[] = {65001, 65103, 65104, 65105, 65106};
constexpr std::int32_t kFuzzyMatch = 65002;
constexpr std::uint32_t kMarkedTranslation = 65000;

bool JapaneseInterface()
{
    return client::UILanguageIndex != client::eUILanguageEnglish;
}

void SetMatch(SelectedWordDictionaryInfo& info, std::uint32_t sourcePOS)
{
    if (std::find(std::begin(kExactMatchCodes), std::end(kExactMatchCodes), sourcePOS) != std::end(kExactMatchCodes)) {
        info.matchKind = static_cast<std::int32_t>(sourcePOS);
        return;
    }
    info.matchKind = kFuzzyMatch;
    info.matchPercent = static_cast<std::int32_t>(sourcePOS) - kFuzzyMatch;
}

} // namespace

client::DictSourceEntry TranslatorAssistantDoc::ImportDictSourceEntry(const client::DictSourceEntry& entry)
{
    try {
        client::DictionaryNameIDMappingWithPrefsObj mapping(dictionaryTable, GetPreferences().Get());
        return mapping.MapToLocal(entry);
    } catch (...) {
        GetErrorLoggingWindow().AddMessage(JapaneseInterface() ? u"不正な辞書ＩＤを無視しました。"
                                                               : u"Ignoring Bad Dictionary ID in DictSourceInfo record.");
        client::DictSourceEntry unknown = entry;
        unknown.SetDictID(client::kNoDictionaryId);
        return unknown;
    }
}

SelectedWordDictionaryInfo TranslatorAssistantDoc::GetSelectedWordDictionaryInfo()
{
    SelectedWordDictionaryInfo info;
    try {
        info.sourceLanguage = client::WideToNarrow(GetSourceLanguage());
        info.targetLanguage = client::WideToNarrow(GetTargetLanguage());
        const SentenceSelection selection = GetCurrentSelection();
        const SentenceInfo* sentence = WordSelectionSentence(database, selection);
        if (sentence == nullptr)
            return info;
        const bool source = selection.side == eSelectionSource;
        const DictSourceEntries entries = sentence->GetDictSourceInfo();
        const auto found = FindDictSourceEntryNear(entries, selection.start, source);
        if (found == entries.end() || found->SourceRanges().size() != 1 || found->TargetRanges().size() != 1)
            return info;
        const client::TextRange& sideRange = source ? found->SourceRanges().front() : found->TargetRanges().front();
        if (selection.end > std::int64_t{sideRange.start} + sideRange.length)
            return info;
        info.sourceWord = SentenceTextOver(*sentence, found->SourceRanges().front(), true);
        info.translation = SentenceTextOver(*sentence, found->TargetRanges().front(), false);
        info.posName = POSDisplayName(GetEngine().Get(), found->GetSrcPOS());
        const bool onlyEntry = entries.size() == 1;
        std::string name;
        if (dictionaryTable.FindName(static_cast<std::int32_t>(found->GetDictID()), &name)) {
            const com::ComPtr<IDispatch> preferences = GetPreferences();
            const bool trados = IsTradosMemoryName(name);
            if (onlyEntry && (trados || client::IsTMADictionary(preferences.Get(), name)))
                SetMatch(info, found->GetSrcPOS());
            const std::vector<std::string> inUse = client::GetDictionaryNames(preferences.Get());
            info.dictionaryInUse = trados || std::any_of(inUse.begin(), inUse.end(), [&](const std::string& listed) {
                                       return client::StringsEqualNoCase(listed, name);
                                   });
            info.dictionaryName =
                client::NarrowToWideString(client::GetDictionaryDisplayNameNarrow(preferences.Get(), name));
        } else {
            info.dictionaryName = JapaneseInterface() ? u"辞書ソース情報はありません" : u"Unknown Dictionary";
        }
        if (onlyEntry && found->GetTrgPOS() > kMarkedTranslation) {
            info.translationMark0 = (found->GetTrgPOS() & 1) != 0;
            info.translationMark1 = (found->GetTrgPOS() & 2) != 0;
        }
        return info;
    } catch (...) {
        return {};
    }
}

bool TranslatorAssistantDoc::IsTradosMemoryName(std::string_view name)
{
    const std::size_t separator = name.find_last_of("/\\");
    const std::string_view fileName = separator == std::string_view::npos ? name : name.substr(separator + 1);
    const std::size_t dot = fileName.rfind('.');
    return dot != std::string_view::npos && client::StringsEqualNoCase(fileName.substr(dot), ".tmw");
}

} // namespace editor
