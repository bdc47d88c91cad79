/*
 * Turns what a document asks of its view into plain strings, so that a test can compare a whole
 * sequence of requests with one vector. Selection requests are only logged and do not move the
 * selection the test has set. Reading a selected text leaves no entry, and paint events are
 * counted apart from the requests.
 */
#include "editor/document/test/ScriptedView.h"

#include "common/services/StringConversion.h"

namespace editor::testing {

namespace {

std::string RangeRequest(const char* name, std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    return std::string(name) + " " + std::to_string(index) + " " + std::to_string(from) + " " + std::to_string(to) +
           (scroll ? " scroll" : " noscroll");
}

} // namespace

void ScriptedView::paintEvent(QPaintEvent* event)
{
    ++paints;
    TranslatorAssistantViewBase::paintEvent(event);
}

void ScriptedView::SetLayoutByName(const std::string& name)
{
    // Kept as well as logged, so GetLayoutName answers with the new name from here on.
    layoutName = name;
    requests.push_back("SetLayoutByName " + name);
}

std::u16string ScriptedView::GetSelectedText(std::int32_t side, bool wordAtCaret) const
{
    // The side indexes arrays of two elements below, so any other value has to leave here.
    if (side != eSelectionSource && side != eSelectionTranslation)
        return {};
    // The parameter hides the member of the same name, hence the explicit this.
    return wordAtCaret ? this->wordAtCaret[side] : selectedText[side];
}

void ScriptedView::SelectSentence(std::uint32_t index)
{
    requests.push_back("SelectSentence " + std::to_string(index));
}

void ScriptedView::SelectRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    requests.push_back(RangeRequest("SelectRange", index, from, to, scroll));
}

void ScriptedView::SelectTranslationRange(std::uint32_t index, std::int32_t from, std::int32_t to, bool scroll)
{
    requests.push_back(RangeRequest("SelectTranslationRange", index, from, to, scroll));
}

void ScriptedView::UpdateCorrespondenceHighlights()
{
    requests.push_back("UpdateCorrespondenceHighlights");
}

void ScriptedView::ApplyFonts()
{
    requests.push_back("ApplyFonts");
}

void ScriptedView::ExportText(std::ostream& output, UINT codePage)
{
    // Logged before the conversion, so the request is on record even when the shown text is empty.
    requests.push_back("ExportText " + std::to_string(codePage));
    output << client::WideToNarrowCodePage(shownText, codePage);
}

} // namespace editor::testing
