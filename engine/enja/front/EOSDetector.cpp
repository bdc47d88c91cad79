#include "engine/enja/front/EOSDetector.h"

#include "engine/enja/front/UndefinedWordRecorder.h"

#include <unicode/uchar.h>

namespace enja {

using framework::TokenCode;
using framework::TypeOf;

void EOSDetector::SentenceGrabbingConsumer::SetCompoundDatabases(const framework::CompoundTokenDatabase* first,
                                                                 const framework::CompoundTokenDatabase* second)
{
    first_ = first;
    second_ = second;
}

bool EOSDetector::SentenceGrabbingConsumer::Run()
{
    const TokenCode code = Pull();
    switch (TypeOf(code)) {
    case framework::kTokenEOF:
    case framework::kTokenEndOfSentence:
    case framework::kTokenUserCancel: return false;
    default: break;
    }
    // Markup inside a word comes on its own right after the word, before any later text:
    // what has not come by then was part of a character reference, which never does.
    if (framework::IsContentTokenType(TypeOf(code)))
        placed_.clear();
    Grab(code);
    return true;
}

void EOSDetector::SentenceGrabbingConsumer::Grab(TokenCode code)
{
    if (placed_.erase(code) != 0)
        return;
    std::vector<TokenCode> parts;
    if (first_ != nullptr && first_->Lookup(code, parts)) {
        // Markup inside a word is grabbed in its place there; the tag itself follows the
        // word later and adds nothing then.
        for (const TokenCode part : parts) {
            if (framework::IsMarkupTagTokenType(TypeOf(part)))
                placed_.insert(part);
            AppendText(part);
        }
    } else if (second_ != nullptr && second_->Lookup(code, parts)) {
        // A region left untranslated holds the tokens of the stages before it, which may
        // be compounds in their turn.
        for (const TokenCode part : parts)
            Grab(part);
    } else {
        AppendText(code);
    }
}

void EOSDetector::SentenceGrabbingConsumer::AppendText(TokenCode code)
{
    if (const auto text = TextTable()->TextOf(code))
        grabbed += *text;
}

EOSDetector::EOSDetector(framework::Producer* source, const framework::RunSettings& settings, bool lineBreak,
                         std::shared_ptr<const framework::ChainPartsFactory> parts)
    : FrontEndChain(source, &grabber_, settings, std::move(parts))
{
    grabber_.SetTokenTextTable(&TextTable());
    Finder().SetLineBreakFlag(lineBreak);
    // The translator stage reads nothing here; it is told to analyse only all the same.
    if (auto* analysis = dynamic_cast<UndefinedWordRecorder*>(EtoJTranslator()))
        analysis->SetAnalysisOnly(true);
}

std::u16string EOSDetector::GrabSentence()
{
    grabber_.grabbed.clear();
    Run();
    return grabber_.grabbed;
}

framework::Producer* EOSDetector::BeforeTranslatorHook(framework::Producer* producer)
{
    passThrough_.SetProducer(producer);
    return nullptr;
}

framework::Producer* EOSDetector::BeforeSinkHook(framework::Producer*) { return &passThrough_; }

namespace {

// Whether the text's last line feed or other character that is not white space is a line
// feed; left alone for a text of other white space.
void NoteLineBreak(std::u16string_view text, bool& lineBreak)
{
    for (const char16_t c : text) {
        if (c == u'\n')
            lineBreak = true;
        else if (!u_isUWhiteSpace(c))
            lineBreak = false;
    }
}

} // namespace

bool SkipSourceText(framework::Producer& source, const framework::TokenTextTable& texts, std::size_t offset,
                    bool* lineBreak)
{
    for (std::size_t skipped = 0; skipped < offset;) {
        const TokenCode code = source.NextToken();
        if (TypeOf(code) == framework::kTokenEOF)
            return false;
        const std::u16string_view text = texts.TextOf(code).value_or(std::u16string_view());
        if (lineBreak != nullptr)
            NoteLineBreak(text, *lineBreak);
        skipped += text.size();
    }
    return true;
}

std::u16string FindSentenceAt(framework::Producer* source, std::size_t offset, const framework::RunSettings& settings,
                              std::shared_ptr<const framework::ChainPartsFactory> parts)
{
    EOSDetector detector(source, settings, true, std::move(parts));
    bool lineBreak = true;
    if (!SkipSourceText(*source, detector.TextTable(), offset, &lineBreak))
        return {};
    detector.SetLineBreakFlag(lineBreak);
    return detector.GrabSentence();
}

} // namespace enja
