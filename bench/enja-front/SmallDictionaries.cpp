/*
 * Builds a new temporary dictionary on each call, so several can be combined under different ids
 * while holding the same words. One loop adds the nouns and another the verbs; they differ only in
 * the part of speech, its features and the placeholder translation.
 */
#include "bench/enja-front/SmallDictionaries.h"

#include "engine/enja/dict/EntryFeatures.h"
#include "engine/enja/dict/TemporaryDictionary.h"

namespace bench {

enja::Dictionary_EX SmallDictionary(WORD id)
{
    enja::Dictionary_EX dictionary = enja::Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(id);
    const enja::SourceSubPOS noun = enja::SourceSubPOS::From("SSSC1101110M0__", "000000000000000", "________________________");
    const enja::SourceSubPOS verb = enja::SourceSubPOS::From("P1I0__0000______________");
    for (const char* word : {"lady", "glass", "color", "king", "pilot", "test", "room", "center", "so", "travel"}) {
        // A handle into the dictionary: what is set through it stays in the entry after it goes.
        const enja::FinePOS_EX finePOS = enja::FindEntryItemByName(dictionary, word).AddFinePOS();
        finePOS.SetSourcePOS(22);
        finePOS.SetSourceSubPOS(noun);
        finePOS.AddParaphrase().SetTranslation("x");
    }
    for (const char* word : {"play", "enter", "walk", "make"}) {
        const enja::FinePOS_EX finePOS = enja::FindEntryItemByName(dictionary, word).AddFinePOS();
        finePOS.SetSourcePOS(54);
        finePOS.SetSourceSubPOS(verb);
        finePOS.AddParaphrase().SetTranslation("y");
    }
    return dictionary;
}

} // namespace bench
