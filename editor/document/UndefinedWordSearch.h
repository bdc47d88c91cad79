// The search for words the engine does not know, as the layouts' Find Undefined Word
// command (30001) runs it: the document's side windows provide it; until one is set the
// command is disabled.
#pragma once

#include <cstddef>
#include <optional>

namespace editor {

class TranslatorAssistantDoc;

// A word's range in the document's source text.
struct UndefinedWordRange {
    std::size_t start = 0;
    std::size_t end = 0;

    bool operator==(const UndefinedWordRange&) const = default;
};

class UndefinedWordSearch {
public:
    virtual ~UndefinedWordSearch() = default;

    // The next undefined word that starts at or after the source position, scanned with the
    // document's engine; nothing when there is none.
    virtual std::optional<UndefinedWordRange> FindNextUndefinedWord(TranslatorAssistantDoc& document,
                                                                    std::size_t from) = 0;
    virtual bool IsUndefinedWordsDialogVisible() = 0;
    // Shows the undefined-words dialog for the word.
    virtual void ShowUndefinedWordsDialog(TranslatorAssistantDoc& document, const UndefinedWordRange& word) = 0;
    // Tells the user that no further undefined word was found.
    virtual void ShowUndefinedWordNotFoundAlert() = 0;
    // Whether the command is offered for the document; a search that does not say offers it.
    virtual bool CanFindUndefinedWord(TranslatorAssistantDoc&) { return true; }
};

// The process's search, or null; the caller keeps the object alive while it is set.
inline UndefinedWordSearch*& CurrentUndefinedWordSearch()
{
    static UndefinedWordSearch* search = nullptr;
    return search;
}

// Whether the layouts enable Find Undefined Word for the document (none: disabled).
inline bool IsFindUndefinedWordEnabled(TranslatorAssistantDoc* document)
{
    UndefinedWordSearch* search = CurrentUndefinedWordSearch();
    return search != nullptr && document != nullptr && search->CanFindUndefinedWord(*document);
}

} // namespace editor
