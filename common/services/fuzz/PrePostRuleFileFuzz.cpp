// Loads any bytes as a pre- and post-edit rule file and applies the rules and conversions
// to texts made from the same bytes.
#include "common/services/PrePostTranslateEditor.h"

#include "FuzzInputFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    client::PrePostTranslateEditor editor;
    editor.SetNoTranslateMarks(u"<", u">");
    editor.PPED_LoadEntries(WriteFuzzInput(data, size), true);

    std::u16string text;
    for (std::size_t i = 0; i + 1 < size && text.size() < 512; i += 2)
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const std::u16string samples[] = {
        text, u"The colour of 1,234,567 ｶﾞｷﾞ and ＡＢＣ (a)  b " + text, u"猫と猫です 0 000 12345678901234567890123456"};
    std::u16string out;
    for (const std::u16string& sample : samples) {
        editor.ApplyPreEdit(sample, out);
        editor.ApplyPostEdit(sample, sample, out);
    }
    return 0;
}
