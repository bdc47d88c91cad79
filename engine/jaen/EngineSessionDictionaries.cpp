// The session's dictionary operations for the dictionary service (look-ups over the
// session's dictionary list, user-dictionary entries with their count kept, listings and the
// parts of speech of new headwords) and its alternatives of words and sentences. Each runs on
// the one wrapper while the session holds the engine lock.
#include "engine/jaen/EngineSession.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "engine/jaen/TranslationResultReader.h"
#include "platform/text/CaseFold.h"

#include <algorithm>
#include <iterator>

namespace jaen {
namespace {

bool HasSuffix(std::u16string_view name, std::u16string_view suffix)
{
    return name.size() >= suffix.size() &&
           text::AsciiCompareNoCase(name.substr(name.size() - suffix.size()), suffix) == 0;
}

} // namespace

std::vector<DictionaryLookupResult> EngineSession::Lookup(std::u16string_view word, std::u16string_view mode)
{
    if (mode != u"ExactMatch" && mode != u"RoughMatch")
        return {};
    const bool exact = mode == u"ExactMatch";
    std::vector<std::u16string> dictionaries = client::ITranslationPreferences2Helper(preferences_.Get()).GetDictionaries();
    const bool namesSystem = std::any_of(dictionaries.begin(), dictionaries.end(),
                                         [](const std::u16string& name) { return HasSuffix(name, u".SDJE"); });
    if (namesSystem) {
        for (std::u16string& builtIn : GetBuiltInDictionaries())
            dictionaries.push_back(std::move(builtIn));
    }
    RerurivEngineWrapper& wrapper = Wrapper();
    std::vector<DictionaryLookupResult> found;
    for (const std::u16string& name : dictionaries) {
        try {
            std::vector<DictionaryLookupResult> entries;
            if (HasSuffix(name, u".SDJE"))
                entries = wrapper.LookupSystemDictionary(word, exact, name);
            else if (HasSuffix(name, u".WQUJE"))
                entries = wrapper.LookupUserDictionary(word, exact, name);
            else if (HasSuffix(name, u".WQTJE"))
                entries = wrapper.LookupTechnicalDictionary(word, exact, name);
            std::move(entries.begin(), entries.end(), std::back_inserter(found));
        } catch (const std::exception&) {
            // This dictionary adds nothing; the others are still looked up.
        }
    }
    return found;
}

// Moves the count entry of the entry's dictionary by one; a dictionary without a count
// entry gets one from a fresh count, which already holds the change. The entry itself is
// written by then, so a count step that fails gives false rather than a failure that would
// tell the caller the entry was not written.
bool EngineSession::MoveCount(const DictionaryLookupResult& entry, std::int32_t by)
{
    try {
        RerurivEngineWrapper& wrapper = Wrapper();
        const std::optional<std::int32_t> counted = wrapper.CountedEntries(entry.dictionaryName);
        if (!counted) {
            wrapper.GetEntryCount(entry.dictionaryName);
            return true;
        }
        return wrapper.SetEntryCount(entry.dictionaryName, std::max(*counted + by, 0));
    } catch (...) {
        return false;
    }
}

bool EngineSession::AddEntry(const DictionaryLookupResult& entry)
{
    Wrapper().AddEntryText(entry);
    return MoveCount(entry, 1);
}

bool EngineSession::DeleteEntry(const DictionaryLookupResult& entry)
{
    Wrapper().DeleteEntryText(entry);
    return MoveCount(entry, -1);
}

std::int32_t EngineSession::GetNumberOfEntries(std::u16string_view dictionary)
{
    const client::ITranslationPreferences2Helper preferences(preferences_.Get());
    const std::u16string name(dictionary);
    if (!preferences.IsUserDictionaryName(name))
        return 0;
    return Wrapper().GetEntryCount(dictionary);
}

std::unique_ptr<DictionaryListing> EngineSession::OpenDictionaryListing(std::u16string_view dictionary)
{
    return Wrapper().OpenDictionaryListing(dictionary);
}

std::vector<std::u16string> EngineSession::GetValidSourcePOS(std::u16string_view headword)
{
    return Wrapper().GetValidSourcePOS(headword);
}

std::vector<std::u16string> EngineSession::GetValidSourceSubPOS(std::u16string_view headword,
                                                               std::u16string_view partOfSpeech)
{
    return Wrapper().GetValidSourceSubPOS(headword, partOfSpeech);
}

namespace {

// The text without its leading and trailing white space, and how much was cut in front.
std::pair<std::u16string, std::int32_t> Trimmed(std::u16string_view sentence)
{
    const std::size_t lead = LeadingBlanksW(sentence).size();
    std::u16string_view rest = sentence.substr(lead);
    while (!rest.empty() && (rest.back() == u' ' || rest.back() == u'\t' || rest.back() == u'\r' ||
                             rest.back() == u'\n' || rest.back() == u'\u3000'))
        rest.remove_suffix(1);
    return {std::u16string(rest), static_cast<std::int32_t>(lead)};
}

bool IsAllAscii(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 128; });
}

} // namespace

std::vector<RerurivEngineWrapper::WordAlternative> EngineSession::GenerateWordAlternatives(
    std::u16string_view sentence, std::int32_t wordStart, std::int32_t resultIndex)
{
    if (resultIndex == -1)
        return {};
    const auto [trimmed, lead] = Trimmed(sentence);
    return Wrapper().GetWordAlternatives(resultIndex, trimmed, wordStart - lead, -1);
}

void EngineSession::LearnWordAlternative(std::u16string_view sentence, std::int32_t wordStart,
                                         std::int32_t resultIndex, std::int32_t candidate)
{
    const auto [trimmed, lead] = Trimmed(sentence);
    Wrapper().GetWordAlternatives(resultIndex, trimmed, wordStart - lead, candidate);
}

void EngineSession::GetSentenceAlternatives(std::uint32_t maximum, std::u16string_view sentence,
                                            std::vector<std::u16string>& targets,
                                            std::vector<std::vector<client::DictSourceEntry>>& entryLists)
{
    targets.clear();
    entryLists.clear();
    if (sentence.empty() || IsAllAscii(sentence))
        return;
    Wrapper().GetSentenceAlternatives(maximum, sentence, targets, entryLists);
}

} // namespace jaen
