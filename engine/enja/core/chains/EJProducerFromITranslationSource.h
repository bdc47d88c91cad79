// The source producer of the English-to-Japanese chains: reads the client's text as the
// framework's producer does, and puts marker tokens into the stream where the client's
// part-of-speech settings and the selections of an alternate-translation request begin
// and end.
#pragma once

#include "engine/framework/ProducerFromITranslationSource.h"

#include <cstdint>
#include <vector>

namespace enja {

// A selection: characters start to end - 1 of the text read last.
struct Selection {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
};

class EJProducerFromITranslationSource : public framework::ProducerFromITranslationSource {
public:
    // Holds a reference on the source, which may be null; reads chunks until the chain
    // switches it to sentences.
    EJProducerFromITranslationSource(IUnknown* source, framework::TokenIdGenerator* generator);
    ~EJProducerFromITranslationSource() override;

    // Replaces the selections; they are kept longest first.
    void SetSelections(std::vector<Selection> selections);
    const std::vector<Selection>& Selections() const { return selections_; }

    // Moves the selection bounds at or after the offset, then the part-of-speech settings.
    void AdjustForInsertion(std::uint32_t offset, std::uint32_t count, bool growAtStart) override;

protected:
    // At a position: the settings ending there close (innermost first), the selections
    // starting there open (outermost first), those ending there close (innermost first),
    // and the settings starting there open (outermost first). A setting of no characters
    // gives no markers.
    void AtPosition(std::uint32_t position) override;

private:
    std::vector<Selection> selections_;
};

} // namespace enja
