// Which markup elements are open at the end of a marked-up text, starting from the open
// elements an earlier text left: a short chain (tokenizer, reference substituter, state
// recorder) drains the text and reports the recorded state. Used to build the translation
// context that carries a page's open markup to its next piece.
#pragma once

#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "engine/framework/TranslationErrorHelper.h"

#include <string>
#include <string_view>
#include <vector>

namespace jaen {

class SGMLStateChain {
public:
    // `source` and `errors` (which may be null) are lent; the source gets the chain's
    // generator and text table.
    SGMLStateChain(framework::Producer& source, std::u16string schemeUrl, framework::ITranslationErrorHelper* errors);

    // Loads the scheme, starts from `initial` and reads the whole text; the open markup
    // at its end, one string per entry, closed by an empty string where text may go on
    // inside the innermost element (as MarkupState gives it).
    std::vector<std::u16string> StateAfter(const std::vector<std::u16string>& initial);

private:
    // Pulls every token through the recorder and drops it.
    class NullConsumer : public framework::TerminalConsumer {
    public:
        explicit NullConsumer(framework::Producer* upstream) { SetProducer(upstream); }
        // False once the token pulled was "EOF".
        bool Run() override { return framework::TypeOf(Pull()) != framework::kTokenEOF; }
    };

    framework::TokenIdGenerator generator_;
    framework::TokenTextTable textTable_;
    std::u16string schemeUrl_;
    framework::SGMLMarkupTags tags_;
    framework::MarkupState state_{&tags_, &textTable_, &generator_};
    framework::ITranslationErrorHelper* errors_;
    framework::SGMLTokenizer tokenizer_;
    framework::HTMLRefSubstituter substituter_;
    framework::HTMLStateRecorder recorder_;
    NullConsumer consumer_{&recorder_};
};

// The open markup after an SGML text read with the scheme the URL names (none when empty).
std::vector<std::u16string> MarkupStateAfterSGML(framework::Producer& source, std::u16string_view schemeUrl,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial);
// The same for HTML, read with the built-in HTML scheme.
std::vector<std::u16string> MarkupStateAfterHTML(framework::Producer& source,
                                                 framework::ITranslationErrorHelper* errors,
                                                 const std::vector<std::u16string>& initial);

} // namespace jaen
