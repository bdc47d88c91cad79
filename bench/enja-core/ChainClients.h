// The client's side of an English-to-Japanese chain run in process by the benchmarks: a
// source that hands over one text at once, a sink that keeps what it is written, and a
// request's preferences for plain text without markup, rules or dictionary names.
#pragma once

#include "engine/enja/core/chains/RequestPreferences.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"

#include <string>
#include <vector>

namespace bench {

class TextSource final : public com::ComObject<TextSource, ITranslationSource> {
public:
    explicit TextSource(const std::u16string& text) : text_(text) {}
    HRESULT ReadCharacters(BSTR* data) override
    {
        if (read_) {
            *data = nullptr;
            return S_OK;
        }
        read_ = true;
        return com::Bstr(text_).CopyTo(data);
    }

private:
    const std::u16string& text_;
    bool read_ = false;
};

// Keeps the texts written to it, one a call.
class TextSink final : public com::ComObject<TextSink, ITranslationSink> {
public:
    HRESULT WriteCharacters(BSTR data) override
    {
        written.push_back(com::Bstr(data).String());
        return S_OK;
    }
    std::vector<std::u16string> written;
};

class PlainTextPreferences : public enja::RequestPreferences {
public:
    bool IsHTMLDocument() const override { return false; }
    bool IsSGMLDocument() const override { return false; }
    std::u16string MarkupSchemeFilePath() const override { return {}; }
    std::u16string HTMLBaseAddress() const override { return {}; }
    std::optional<std::u16string> NameOfId(std::uint32_t) const override { return std::nullopt; }
    std::filesystem::path PreEditRuleFile() const override { return {}; }
    std::filesystem::path PostEditRuleFile() const override { return {}; }
    std::optional<int> HandleInputEMailPrefixes() const override { return 0; }
    std::vector<std::u16string> DictionaryNames() const override { return {}; }
};

} // namespace bench
