/*
 * Packs a sentence for the alternate-sentence chooser and hands it over. MakeChooserSentence turns
 * line ends into CRLF and shifts the part-of-speech ranges and the selection to match, so that the
 * offsets fit the text that is sent. Both senders go through Send, which splits the settings into
 * arrays and makes the SetSentence call.
 */
#include "editor/commands/ChooserSentence.h"

#include "common/services/ArrayVariants.h"
#include "common/services/LineEnds.h"
#include "common/services/ThrowIfFailed.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace editor {

ChooserSentence MakeChooserSentence(const std::u16string& source, const std::u16string& translation,
                                    const std::vector<POSSettingInfo>& posSettings, IDispatch* context,
                                    std::uint32_t start, std::uint32_t end)
{
    ChooserSentence sentence;
    sentence.context = context;
    for (const POSSettingInfo& setting : posSettings)
        sentence.posSettings.push_back({{setting.Start, setting.Length}, setting.POS});
    // Turns the end into a length: 5 and 9 give start 5 and length 4, while an end at or before
    // the start gives length 0 instead of wrapping round.
    sentence.selection = {start, end > start ? end - start : 0};
    sentence.sourceText = source;
    client::TextOffsetAdjuster_PosSetting settingsAdjuster(sentence.posSettings);
    client::ConvertLineEndsToCRLFInPlace(&sentence.sourceText, settingsAdjuster);
    // Each conversion takes one adjuster, so the selection needs a second pass over an unconverted
    // copy, whose text is then thrown away. With a single LF at offset 2, a selection from 4 to 6
    // becomes 5 to 7.
    std::u16string forSelection = source;
    client::TextOffsetAdjuster_TextRange selectionAdjuster(&sentence.selection, 1);
    client::ConvertLineEndsToCRLFInPlace(&forSelection, selectionAdjuster);
    sentence.translation = translation;
    client::TextOffsetAdjuster none;
    client::ConvertLineEndsToCRLFInPlace(&sentence.translation, none);
    return sentence;
}

namespace {

void Send(IAlternateSentenceChooserCommands& chooser, const std::u16string& source, IDispatch* context,
          const std::vector<client::POSSettingEntry>& settings, LONG start, LONG end, const std::u16string& translation)
{
    // The same index in all three arrays describes one setting, so they must be filled together.
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> lengths;
    std::vector<std::u16string> names;
    for (const client::POSSettingEntry& setting : settings) {
        starts.push_back(setting.range.start);
        lengths.push_back(setting.range.length);
        names.push_back(setting.name);
    }
    com::Variant startArray;
    com::Variant lengthArray;
    com::Variant nameArray;
    client::MakeUI4ArrayVariant(starts, startArray.Get());
    client::MakeUI4ArrayVariant(lengths, lengthArray.Get());
    client::MakeBSTRArrayVariant(names, nameArray.Get());
    const com::Bstr sourceText(source);
    const com::Bstr translationText(translation);
    client::ThrowIfFailed(chooser.SetSentence(sourceText.Get(), context, *startArray.Get(), *lengthArray.Get(),
                                              *nameArray.Get(), start, end, translationText.Get()));
}

} // namespace

void SendSentenceToChooser(IAlternateSentenceChooserCommands& chooser, const ChooserSentence& sentence)
{
    const auto start = static_cast<LONG>(sentence.selection.start);
    const auto end = static_cast<LONG>(sentence.selection.start + sentence.selection.length);
    Send(chooser, sentence.sourceText, sentence.context.Get(), sentence.posSettings, start, end, sentence.translation);
}

void SendEmptySentenceToChooser(IAlternateSentenceChooserCommands& chooser, const std::u16string& text)
{
    // Both ends are -1 here, whereas an empty selection from MakeChooserSentence has two equal
    // offsets into the text. The text goes out as given, with no line-end conversion.
    Send(chooser, text, nullptr, {}, -1, -1, u"");
}

} // namespace editor
