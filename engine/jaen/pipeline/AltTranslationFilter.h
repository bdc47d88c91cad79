// The translating stage of the alternative-translation chain: the first sentence of the
// source is translated once into a list of alternative translations (its own translation
// first, then the library's further ones), and the same sentence is then handed on once
// per alternative, each time with that alternative's words and alignment, before the end
// of the input. The source is not read beyond the first sentence. A sentence without text
// passes once, as in the translation filter, and no alternatives are asked for.
#pragma once

#include "engine/jaen/pipeline/TranslationFilter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jaen {

// One alternative of a sentence: its translation and the translation's word records.
struct AlternativeTranslation {
    std::u16string text;
    std::vector<client::DictSourceEntry> records;
};

class SGMLAltTranslationFilter : public SGMLTranslationFilter {
public:
    // `maximum` bounds the alternatives, the sentence's own translation included.
    SGMLAltTranslationFilter(framework::Producer* upstream, framework::TokenIdGenerator* generator,
                             framework::TokenTextTable* textTable, AlignmentMap* alignments,
                             const framework::MarkupTags* tags, IUnknown* preferences, IUnknown* errors,
                             std::uint32_t maximum);

protected:
    // Fills `alternatives` for the sentence, at most Maximum() of them.
    virtual void ComputeAlternatives(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                                     framework::TokenCode end, std::vector<AlternativeTranslation>& alternatives) = 0;
    std::uint32_t Maximum() const { return maximum_; }

    void BeforeTranslate(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                         framework::TokenCode end) override;
    // The alternative of the current pass; an empty list leaves the end token alone.
    void TranslateSentence(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                           framework::TokenCode end, std::u16string& translation,
                           std::vector<client::DictSourceEntry>& records) override;
    // The first sentence, then the same sentence again while alternatives remain, then the
    // end of the input.
    void CollectSentence(std::vector<framework::TokenCode>& tokens, std::u16string& text,
                         framework::TokenCode& end) override;

private:
    std::vector<AlternativeTranslation> alternatives_;
    std::uint32_t maximum_;
    bool replay_ = false;
    std::vector<framework::TokenCode> savedTokens_;
    std::u16string savedText_;
    framework::TokenCode savedEnd_ = framework::kNoToken;
    // The alternative being handed on; none until the alternatives are computed.
    std::optional<std::size_t> current_;
};

// Computes the alternatives with the sentence helper, inside engine sessions: the
// sentence's translation and then the library's further translations of it.
class RerurivAltTranslationFilter : public SGMLAltTranslationFilter {
public:
    using SGMLAltTranslationFilter::SGMLAltTranslationFilter;

protected:
    void ComputeAlternatives(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                             framework::TokenCode end, std::vector<AlternativeTranslation>& alternatives) override;

private:
    class MyXlator;
};

} // namespace jaen
