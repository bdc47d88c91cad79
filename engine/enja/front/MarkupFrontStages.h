// The markup stages that the front end's HTML and SGML chains put in front of the English
// front end, on one tag table and one markup state: the markup scanner and the reference
// substituter between the source and the English tokenizer; the no-translate stages and
// the breaking-element stage between the unit splitter and the sentence-end finder; and
// the state recorder, which the chain places where it wants the state followed.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/NoTranslateFilter.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <string>

namespace enja {

// Where the built-in HTML scheme is read from.
inline constexpr std::u16string_view kBuiltinHTMLScheme = u"builtin://HTMLMarkup";

class MarkupFrontStages {
public:
    // With recordReferences, the reference substituter records in a database of the
    // stages' own which reference each character it makes replaces.
    MarkupFrontStages(framework::TokenIdGenerator& generator, framework::TokenTextTable& texts, bool recordReferences);
    MarkupFrontStages(const MarkupFrontStages&) = delete;
    MarkupFrontStages& operator=(const MarkupFrontStages&) = delete;

    // Fills the tag table from the scheme at the location; an empty location loads
    // nothing. Problems go to `errors`, which may be null.
    void LoadScheme(std::u16string_view location, framework::ITranslationErrorHelper* errors);

    // Reads the source; returns the stage the English tokenizer reads.
    framework::Producer* AfterSource(framework::Producer* source);
    // Reads the unit splitter; returns the stage the sentence-end finder reads. Without
    // breakingElements, breaking elements do not end sentences of their own.
    framework::Producer* AfterTokenizer(framework::Producer* splitter, bool breakingElements = true);
    // Reads the producer; returns the recorder.
    framework::Producer* Recording(framework::Producer* producer);

    const framework::SGMLMarkupTags& Tags() const { return tags_; }
    framework::MarkupState& State() { return state_; }
    // What the substituted characters replace; null without recordReferences.
    framework::CompoundTokenDatabase* References() { return recordReferences_ ? &references_ : nullptr; }
    framework::CompoundTokenDatabase& NoTranslateRegions() { return noTranslateRegions_; }

private:
    framework::TokenTextTable& texts_;
    bool recordReferences_;
    framework::SGMLMarkupTags tags_;
    framework::MarkupState state_;
    framework::CompoundTokenDatabase references_;
    framework::CompoundTokenDatabase noTranslateRegions_;
    framework::SGMLTokenizer tokenizer_;
    framework::HTMLRefSubstituter substituter_;
    framework::HTMLNoTranslateFilter htmlNoTranslate_;
    framework::NoTranslateFilter noTranslate_;
    framework::HTMLSentenceEnder sentenceEnder_;
    framework::HTMLStateRecorder recorder_;
};

} // namespace enja
