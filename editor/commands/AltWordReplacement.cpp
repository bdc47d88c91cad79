/*
 * Lets the engine rewrite copies of a sentence's translation and entries, then stores both
 * together at the end.
 */
#include "editor/commands/AltWordReplacement.h"

#include "editor/document/DocumentExceptions.h"
#include "editor/document/TranslatorAssistantDoc.h"

namespace editor {

std::uint32_t PutAlternateWordInSentence(TranslatorAssistantDoc& document, std::size_t index, std::size_t entry,
                                         const client::IAlternateWordsInfoHelper& answer, std::int32_t alternative)
{
    SentenceInfo& sentence = document.database.GetSentence(index);
    if ((sentence.flags & SentenceInfo::kLocked) != 0)
        throw CannotChangeCuzSentenceLocked();
    std::vector<client::DictSourceEntry> entries = sentence.GetDictSourceInfo();
    // Copied before the engine rewrites the entries, since its start is also the return value. An
    // index out of range makes at() throw.
    const client::TextRange source = entries.at(entry).SourceRanges().front();
    std::u16string translation = sentence.GetTrgText();
    answer.FancyGenerateChosenInflection(sentence.GetSrcText(), static_cast<int>(source.start),
                                         static_cast<int>(source.start + source.length), entries, translation,
                                         alternative, true);
    // The rewritten list may be shorter, so the index is tested again before the entry's
    // dictionary is brought into the document's numbering.
    if (entry < entries.size())
        entries[entry] = document.ImportDictSourceEntry(entries[entry]);
    sentence.SetTrgText(translation, entries);
    document.contentChanged = true;
    return source.start;
}

} // namespace editor
