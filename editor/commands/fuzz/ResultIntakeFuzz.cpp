// What an engine writes for a sentence, from the input: up to three sentences of any
// UTF-16 units (zeros, lone CRs and unpaired surrogates included), the index the result
// names and the source it was made from (the sentence's own or another), the ten
// dictionary-source arrays of any type and length with any values, and the output text.
// The translator's worker takes them as the engine's WriteSentence; the document stores
// them as its idle step does. Whatever the input, a malformed array stores nothing, a result
// that does not fit its sentence changes nothing, every stored range lies within its texts
// and the database keeps its layout.
#include "editor/commands/BackgroundTranslator.h"
#include "editor/document/ErrorLoggingWindow.h"
#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/DatabaseInvariants.h"
#include "editor/document/fuzz/FuzzRun.h"

#include "platform/base/test/FuzzInput.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArray.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace editor;

namespace {

std::u16string Text(FuzzInput& input, std::size_t most)
{
    const std::size_t length = input.Byte() % (most + 1);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(input.Byte() | (input.Byte() << 8));
    return text;
}

// A document's text holds no zero units (its imports drop them).
std::u16string DocumentText(FuzzInput& input, std::size_t most)
{
    std::u16string text = Text(input, most);
    std::erase(text, u'\0');
    return text;
}

// One of the arrays: 32-bit unsigned or signed numbers, texts, or no array at all.
void FillArray(FuzzInput& input, VARIANT& value)
{
    const std::uint8_t kind = input.Byte() % 4;
    const ULONG count = input.Byte() % 8;
    if (kind == 3) {
        value.vt = VT_UI4;
        value.ulVal = input.Number();
        return;
    }
    const VARTYPE element = kind == 0 ? VT_UI4 : kind == 1 ? VT_I4 : VT_BSTR;
    SAFEARRAY* array = SafeArrayCreateVector(element, 0, count);
    for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
        if (element == VT_BSTR) {
            BSTR text = SysAllocString(u"x");
            SafeArrayPutElement(array, &i, text);
            SysFreeString(text);
        } else {
            // Small numbers mostly, so that ranges and entry indices fall near the texts.
            std::uint32_t number = input.Byte() < 200 ? input.Byte() % 24 : input.Number();
            SafeArrayPutElement(array, &i, &number);
        }
    }
    value.vt = static_cast<VARTYPE>(VT_ARRAY | element);
    value.parray = array;
}

bool RangesWithin(const std::vector<client::TextRange>& ranges, std::size_t length)
{
    for (const client::TextRange& range : ranges) {
        if (static_cast<std::size_t>(range.start) + range.length > length)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzing::UseRegistryFolder(fuzzing::MakeRunFolder("result-intake-fuzz") / "registry");
    (void)argc;
    fuzzing::StartOffscreenApplication((*argv)[0]);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzInput input(bytes, size);
    TranslatorAssistantDoc document;
    const std::size_t count = 1 + input.Byte() % 3;
    for (std::size_t i = 0; i < count; ++i)
        document.database.AppendSentence({DocumentText(input, 40), DocumentText(input, 40), {}, {}});
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
        document.database.GetSentence(i).SetNeedsTranslation(input.Byte() % 4 != 0);
    const std::size_t index = input.Byte() % (document.database.GetSentenceCount() + 1);
    const std::u16string given = index < document.database.GetSentenceCount() && input.Byte() % 4 != 0
                                     ? document.database.GetSentence(index).GetSrcText()
                                     : Text(input, 40);
    std::vector<std::u16string> before;
    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i)
        before.push_back(document.database.GetSentence(i).GetTrgText());

    VARIANT arrays[10] = {};
    for (VARIANT& array : arrays)
        FillArray(input, array);
    const com::Bstr output(Text(input, 60));
    const com::ComPtr<BackgroundTranslator::BackgroundTranslatingThread> worker =
        BackgroundTranslator::BackgroundTranslatingThread::Create(given, std::vector<POSSettingInfo>{});
    const HRESULT hr = worker->WriteSentence(arrays[0], arrays[1], arrays[2], arrays[3], arrays[4], arrays[5],
                                             arrays[6], arrays[7], arrays[8], arrays[9], 0, output.Get());
    for (VARIANT& array : arrays)
        VariantClear(&array);
    bool stored = false;
    if (SUCCEEDED(hr))
        stored = document.StoreTranslation(index, given, worker->Translation(), worker->DictSources());
    else
        FuzzCheck(worker->Translation().empty() && worker->DictSources().empty());

    for (std::size_t i = 0; i < document.database.GetSentenceCount(); ++i) {
        const SentenceInfo& sentence = document.database.GetSentence(i);
        if (!stored || i != index)
            FuzzCheck(sentence.GetTrgText() == before[i]);
        const std::size_t sourceLength = sentence.GetSrcText().size();
        const std::size_t translationLength = sentence.GetTrgText().size();
        for (const client::DictSourceEntry& entry : sentence.GetDictSourceInfo())
            FuzzCheck(RangesWithin(entry.SourceRanges(), sourceLength) &&
                      RangesWithin(entry.TargetRanges(), translationLength));
    }
    FuzzCheck(editor::testing::InvariantFaults(document.database).empty());
    GetErrorLoggingWindow().Clear();
    return 0;
}
