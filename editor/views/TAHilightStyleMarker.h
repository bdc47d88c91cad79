// The style markers with which the layouts show what corresponds to the selection: the
// sentences covered (underlined by the raw layouts) and the aligned word (red). The word
// marker draws over the sentence marker; a layout that shows both copies the sentence
// marker's attributes into the word marker so that the word keeps them too.
#pragma once

#include "platform/textkit/view/StyleMarker.h"

namespace editor {

class TAHilightStyleMarker : public textkit::TrivialFontSpecStyleMarker {
public:
    // Sets only the text colour.
    explicit TAHilightStyleMarker(textkit::Color color, int priority = 1);
    explicit TAHilightStyleMarker(textkit::IncrementalFontSpecification spec, int priority = 1);

    // Takes over every attribute the other marker's specification sets.
    void TakeAttributesOf(const TAHilightStyleMarker& other);
};

class WordHilightStyleMarker : public TAHilightStyleMarker {
public:
    static constexpr textkit::Color kRed{0xFFFF, 0, 0};

    WordHilightStyleMarker() : TAHilightStyleMarker(kRed, 2) {}
};

class SentenceHilightStyleMarker : public TAHilightStyleMarker {
public:
    explicit SentenceHilightStyleMarker(textkit::IncrementalFontSpecification spec)
        : TAHilightStyleMarker(std::move(spec), 1)
    {
    }
};

} // namespace editor
