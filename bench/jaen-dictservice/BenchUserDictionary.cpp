/*
 * Generates numbered katakana headwords and stores nouns under them in a new user dictionary,
 * which is created through an engine session and then filled through the import.
 */
#include "BenchUserDictionary.h"

#include "engine/jaen/EngineSession.h"
#include "engine/jaen/UserDictionaryImport.h"

#include <stdexcept>

namespace jaen::bench {

std::u16string Headword(int index)
{
    static constexpr std::u16string_view letters = u"アイウエオカキクケコサシスセソタチツテトナニ";
    std::u16string headword;
    // Writes the index in base 22, lowest digit first: 42 gives 20, 1, 0, which is ナイア. Three
    // letters tell 22 * 22 * 22 = 10,648 indexes apart; beyond that headwords repeat.
    for (int i = 0; i < 3; ++i, index /= static_cast<int>(letters.size()))
        headword += letters[static_cast<std::size_t>(index) % letters.size()];
    return headword;
}

void FillNounDictionary(IDispatch* preferences, std::u16string_view name, std::u16string_view dictionary, int count,
                        const TranslationInfo& translation)
{
    {
        // The block ends this session before the import starts.
        EngineSession session(preferences, 0, false);
        session.Wrapper().CreateUserDictionary(std::u16string(name));
    }
    UserDictionaryImport import(preferences, std::u16string(dictionary));
    for (int i = 0; i < count; ++i) {
        DictionaryLookupResult entry;
        entry.dictionaryName = dictionary;
        entry.headword = Headword(i);
        entry.partOfSpeech = u"名詞";
        entry.translations = {translation};
        import.AddEntry(entry);
    }
    if (import.End().count != count)
        throw std::runtime_error("the dictionary was not filled");
}

} // namespace jaen::bench
