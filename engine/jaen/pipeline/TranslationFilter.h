// The stages of a markup chain that translate: SGMLTranslationFilter gathers each sentence's
// text (markup dropped), has it translated and replaces the sentence by Word tokens that
// cover the translation exactly once, recording in the alignment map which source tokens
// became which target tokens; a sentence without text (a no-translate region) passes as it
// stands. RerurivTranslationFilter translates through the engine session.
// RerurivTagTranslator translates the translatable attribute values of tags.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "engine/framework/HTMLTagTranslator.h"
#include "engine/framework/PipelineStages.h"
#include "engine/jaen/pipeline/AlignmentMap.h"
#include "platform/com/ComPtr.h"

#include <deque>
#include <string>
#include <vector>

namespace framework {
class MarkupTags;
}

namespace jaen {

class SGMLTranslationFilter : public framework::Filter {
public:
    SGMLTranslationFilter(framework::Producer* upstream, framework::TokenIdGenerator* generator,
                          framework::TokenTextTable* textTable, AlignmentMap* alignments,
                          const framework::MarkupTags* tags, IUnknown* preferences, IUnknown* errors);
    framework::TokenCode NextToken() override;

protected:
    virtual void BeforeTranslate(const std::vector<framework::TokenCode>&, std::u16string_view, framework::TokenCode)
    {
    }
    virtual void TranslateSentence(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                                   framework::TokenCode end, std::u16string& translation,
                                   std::vector<client::DictSourceEntry>& records) = 0;
    // The sentence's tokens and text up to its end token ("EndOfSentence" or "EOF").
    virtual void CollectSentence(std::vector<framework::TokenCode>& tokens, std::u16string& text,
                                 framework::TokenCode& end);

    IUnknown* Preferences() const { return preferences_.Get(); }
    IUnknown* Errors() const { return errors_.Get(); }

private:
    void QueueTranslation(const std::vector<framework::TokenCode>& tokens, std::u16string_view translation,
                          const std::vector<client::DictSourceEntry>& records, framework::TokenCode end);

    AlignmentMap* alignments_;
    const framework::MarkupTags* tags_;
    std::deque<framework::TokenCode> queue_;
    com::ComPtr<IUnknown> preferences_;
    com::ComPtr<IUnknown> errors_;
};

class RerurivTranslationFilter : public SGMLTranslationFilter {
public:
    using SGMLTranslationFilter::SGMLTranslationFilter;

protected:
    void TranslateSentence(const std::vector<framework::TokenCode>& tokens, std::u16string_view text,
                           framework::TokenCode end, std::u16string& translation,
                           std::vector<client::DictSourceEntry>& records) override;
};

class RerurivTagTranslator : public framework::HTMLTagTranslator {
public:
    RerurivTagTranslator(framework::Producer* upstream, const framework::MarkupTags* tags,
                         framework::TokenIdGenerator* generator, framework::TokenTextTable* textTable,
                         IUnknown* preferences, IUnknown* errors);
    std::u16string TranslateAttributeValue(const std::u16string& value) override;

private:
    com::ComPtr<IUnknown> preferences_;
    com::ComPtr<IUnknown> errors_;
};

// A sentence's translation through the sentence helper, without progress.
void TranslateSentenceText(std::u16string_view text, IUnknown* preferences, IUnknown* errors,
                           std::u16string& translation, std::vector<client::DictSourceEntry>& records);

} // namespace jaen
