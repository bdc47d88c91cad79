// An engine for the tests, served in this process: its sentence-end finder ends a sentence
// after each ". " (or at the end of the text), reading the source from its read position
// on, and can be told to answer lengths past the text or to fail.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <cstddef>
#include <string>

namespace termextract::test {

class FakeEngine final : public com::ComObject<FakeEngine, ISentenceEndFinder3> {
public:
    ISentenceEndFinder3_METHODS

    // Added to every length the finder answers.
    unsigned int overshoot = 0;
    HRESULT failure = S_OK;
    // The longest piece the source handed out and the number of questions asked.
    std::size_t longestPiece = 0;
    int questions = 0;
};

} // namespace termextract::test
