/*
 * Serves prepared texts and part-of-speech arrays to the code under test, moving on by one entry
 * with each successful read. Once the entries are used up, next_ stays put, so further reads give
 * the same null string and the same result.
 */
#include "TestSources.h"

#include "platform/com/VariantArray.h"

namespace framework::testing {

namespace {

// Only the Bstr kind reads the texts; I4 and R8 take the numbers, and TwoDimensions takes just
// their count.
void MakeArray(ArrayKind kind, const std::vector<LONG>& numbers, const std::vector<std::u16string>& texts,
               VARIANT* out)
{
    VariantInit(out);
    switch (kind) {
    case ArrayKind::I4: com::MakeVariantArray(numbers, out); break;
    case ArrayKind::Bstr: com::MakeVariantArray(texts, VT_BSTR, out); break;
    case ArrayKind::R8: {
        SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, static_cast<ULONG>(numbers.size()));
        for (LONG i = 0; i < static_cast<LONG>(numbers.size()); ++i) {
            double value = numbers[static_cast<std::size_t>(i)];
            // SafeArrayPutElement copies the value, so a local is enough.
            SafeArrayPutElement(array, &i, &value);
        }
        out->vt = VT_ARRAY | VT_R8;
        out->parray = array;
        break;
    }
    case ArrayKind::TwoDimensions: {
        // The elements are left at zero, as the number of dimensions is what makes this array
        // wrong.
        SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(numbers.size()), 0}, {1, 0}};
        out->vt = VT_ARRAY | VT_I4;
        out->parray = SafeArrayCreate(VT_I4, 2, bounds);
        break;
    }
    case ArrayKind::Number:
        out->vt = VT_I4;
        out->lVal = 0;
        break;
    }
}

} // namespace

HRESULT TextSource::ReadCharacters(BSTR* data)
{
    if (next_ >= chunks_.size()) {
        *data = nullptr;
        return failureAtEnd_;
    }
    return com::Bstr(chunks_[next_++]).CopyTo(data);
}

HRESULT SentenceSource::ReadSentence(BSTR* data, VARIANT* starts, VARIANT* lengths, VARIANT* names)
{
    if (next_ >= sentences_.size()) {
        *data = nullptr;
        return failureAtEnd_;
    }
    const Sentence& sentence = sentences_[next_++];
    // Either no kinds or three of them: the indices 0 to 2 are read unchecked. With neither kinds
    // nor settings, the three VARIANTs stay as the caller passed them.
    if (!sentence.arrays.empty()) {
        MakeArray(sentence.arrays[0], sentence.rawStarts, {}, starts);
        MakeArray(sentence.arrays[1], sentence.rawLengths, {}, lengths);
        // As many zeros as there are names, so an array of numbers in place of names still has a
        // matching count.
        std::vector<LONG> nameNumbers(sentence.rawNames.size(), 0);
        MakeArray(sentence.arrays[2], nameNumbers, sentence.rawNames, names);
    } else if (!sentence.settings.empty()) {
        std::vector<LONG> startValues, lengthValues;
        std::vector<std::u16string> nameValues;
        for (const POSSettingSpec& setting : sentence.settings) {
            startValues.push_back(setting.start);
            lengthValues.push_back(setting.length);
            nameValues.push_back(setting.name);
        }
        MakeArray(ArrayKind::I4, startValues, {}, starts);
        MakeArray(ArrayKind::I4, lengthValues, {}, lengths);
        MakeArray(ArrayKind::Bstr, {}, nameValues, names);
    }
    return com::Bstr(sentence.text).CopyTo(data);
}

} // namespace framework::testing
