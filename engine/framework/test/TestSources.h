// Client source objects for tests, served through the object layer: one that hands over
// its text in chunks (ITranslationSource) and one that hands over sentences with
// part-of-speech settings (IPOSSettingTranslationSource). After their texts both give the
// empty string, or fail with a given result.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <string>
#include <vector>

namespace framework::testing {

class TextSource final : public com::ComObject<TextSource, ITranslationSource> {
public:
    explicit TextSource(std::vector<std::u16string> chunks, HRESULT failureAtEnd = S_OK)
        : chunks_(std::move(chunks)), failureAtEnd_(failureAtEnd)
    {
    }
    ITranslationSource_METHODS

private:
    std::vector<std::u16string> chunks_;
    std::size_t next_ = 0;
    HRESULT failureAtEnd_;
};

struct POSSettingSpec {
    LONG start;
    LONG length;
    std::u16string name;
};

// How a test builds one of the three part-of-speech arrays.
enum class ArrayKind { I4, R8, Bstr, TwoDimensions, Number };

struct Sentence {
    std::u16string text;
    std::vector<POSSettingSpec> settings;
    // When not empty, the kinds of the three arrays, built from the raw values below
    // instead of from the settings.
    std::vector<ArrayKind> arrays{};
    std::vector<LONG> rawStarts{};
    std::vector<LONG> rawLengths{};
    std::vector<std::u16string> rawNames{};
};

class SentenceSource final : public com::ComObject<SentenceSource, IPOSSettingTranslationSource> {
public:
    explicit SentenceSource(std::vector<Sentence> sentences, HRESULT failureAtEnd = S_OK)
        : sentences_(std::move(sentences)), failureAtEnd_(failureAtEnd)
    {
    }
    IPOSSettingTranslationSource_METHODS

private:
    std::vector<Sentence> sentences_;
    std::size_t next_ = 0;
    HRESULT failureAtEnd_;
};

} // namespace framework::testing
