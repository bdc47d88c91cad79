// Undefined words in a list of the test's own for the layouts' Find Undefined Word: the search
// returns the first word at or after where it starts, and the fake records the searches, the
// words shown and the notices that none was found.
#pragma once

#include "editor/document/UndefinedWordSearch.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace editor::testing {

class FakeUndefinedWordSearch : public UndefinedWordSearch {
public:
    std::optional<UndefinedWordRange> FindNextUndefinedWord(TranslatorAssistantDoc&, std::size_t from) override
    {
        searches.push_back(from);
        for (const UndefinedWordRange& word : words) {
            if (word.start >= from)
                return word;
        }
        return std::nullopt;
    }
    bool IsUndefinedWordsDialogVisible() override { return dialogVisible; }
    void ShowUndefinedWordsDialog(TranslatorAssistantDoc&, const UndefinedWordRange& word) override
    {
        shown.push_back(word);
    }
    void ShowUndefinedWordNotFoundAlert() override { ++notices; }

    std::vector<UndefinedWordRange> words;
    bool dialogVisible = false;
    std::vector<std::size_t> searches;
    std::vector<UndefinedWordRange> shown;
    int notices = 0;
};

} // namespace editor::testing
