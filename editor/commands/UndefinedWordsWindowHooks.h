// What the document's background undefined-word scan asks of the undefined-words scanner
// window: whether it is shown for the document (the scan runs only then), and the progress
// to show in its title. The window fills the hooks when it is made; an empty hook answers
// no and does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace editor {

class TranslatorAssistantDoc;

struct UndefinedWordsWindowHooks {
    // Whether the scanner window is visible and shows the document.
    std::function<bool(const TranslatorAssistantDoc&)> scannerShownFor;
    // `count` sentences are to be scanned.
    std::function<void(std::size_t count)> scanStarted;
    // The scan went on to the sentence (-1 when it ended).
    std::function<void(std::int32_t sentence)> scanProgress;

    bool ScannerShownFor(const TranslatorAssistantDoc& document) const
    {
        return scannerShownFor && scannerShownFor(document);
    }
};

UndefinedWordsWindowHooks& GetUndefinedWordsWindowHooks();

} // namespace editor
