// Client objects for tests of the chain's sink side: the request's preferences, a sink
// that serves only ITranslationSink, one that also serves IFancyTranslationSink and
// records each sentence with its entries, and a progress object.
#pragma once

#include "common/services/DictSourceEntry.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "engine/enja/core/chains/RequestPreferences.h"
#include "platform/com/ComObject.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace enja::testing {

class FakePreferences : public RequestPreferences {
public:
    bool IsHTMLDocument() const override { return false; }
    bool IsSGMLDocument() const override { return false; }
    std::u16string MarkupSchemeFilePath() const override { return {}; }
    std::u16string HTMLBaseAddress() const override { return {}; }
    std::optional<std::u16string> NameOfId(std::uint32_t id) const override
    {
        const auto found = names.find(id);
        return found == names.end() ? std::nullopt : std::optional<std::u16string>(found->second);
    }
    std::filesystem::path PreEditRuleFile() const override { return preEdit; }
    std::filesystem::path PostEditRuleFile() const override { return postEdit; }
    std::optional<int> HandleInputEMailPrefixes() const override { return std::nullopt; }
    std::vector<std::u16string> DictionaryNames() const override { return clientNames; }

    std::map<std::uint32_t, std::u16string> names{{5, u"system"}, {1500, u"memory"}, {10001, u"mine"}};
    std::vector<std::u16string> clientNames{u"mine", u"system", u"memory"};
    std::filesystem::path preEdit;
    std::filesystem::path postEdit;
};

// What a sink was handed, one written sentence each.
struct Written {
    std::u16string output;
    std::int32_t consumed = -1;
    std::vector<client::DictSourceEntry> entries;
};

class PlainSink final : public com::ComObject<PlainSink, ITranslationSink> {
public:
    ITranslationSink_METHODS
    std::vector<std::u16string> written;
    HRESULT failure = S_OK;
};

class FancySink final : public com::ComObject<FancySink, ITranslationSink, IFancyTranslationSink> {
public:
    ITranslationSink_METHODS
    IFancyTranslationSink_METHODS
    std::vector<Written> written;
    // Called after each sentence is recorded.
    std::function<void()> afterWrite;
};

class Progress final : public com::ComObject<Progress, ISimpleTranslationProgress> {
public:
    explicit Progress(float frequency, bool throws = false) : frequency_(frequency), throws_(throws) {}
    ISimpleTranslationProgress_METHODS
    std::vector<int> notes;

private:
    float frequency_;
    bool throws_;
};

} // namespace enja::testing
