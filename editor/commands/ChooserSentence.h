// The sentence the alternative-sentence chooser is handed: the source text, its translation
// context, its part-of-speech settings, the selection and the translation, line ends made
// CR LF with the ranges moved along, as the chooser's sixth operation takes them.
#pragma once

#include "editor/commands/AltSentChooserInterfaces.h"
#include "editor/document/SentenceAnnotations.h"

#include "common/services/TextOffsetAdjuster.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <vector>

namespace editor {

struct ChooserSentence {
    std::u16string sourceText;
    com::ComPtr<IDispatch> context;
    std::vector<client::POSSettingEntry> posSettings;
    // The selection's start and length, over the converted source text.
    client::TextRange selection;
    std::u16string translation;
};

// The record of a sentence's texts (LF line ends), settings and selection [start, end).
ChooserSentence MakeChooserSentence(const std::u16string& source, const std::u16string& translation,
                                    const std::vector<POSSettingInfo>& posSettings, IDispatch* context,
                                    std::uint32_t start, std::uint32_t end);

// The chooser's sixth operation with the record (the selection's end being its start plus
// its length); a failing HRESULT is thrown.
void SendSentenceToChooser(IAlternateSentenceChooserCommands& chooser, const ChooserSentence& sentence);
// The same with `text` as source, no context, empty arrays, the selection -1 to -1 and an
// empty translation.
void SendEmptySentenceToChooser(IAlternateSentenceChooserCommands& chooser, const std::u16string& text);

} // namespace editor
