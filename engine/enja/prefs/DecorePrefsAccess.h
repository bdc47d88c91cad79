// How every translation service of the engine obtains the configuration of a request's
// preferences: a set that is the engine's own object is used directly; any other set (a
// client's, or a proxy of any kind) is first copied into a private set of the engine. The
// accessor then reads the set's shared configuration and answers what a translation chain
// asks of its request.
#pragma once

#include "engine/enja/core/chains/RequestPreferences.h"
#include "engine/enja/prefs/DecorePrefs.h"
#include "platform/com/ComPtr.h"

#include <memory>
#include <mutex>

struct IEnginePreferenceSet;

namespace enja {

class DecorePrefsAccess final : public RequestPreferences {
public:
    // Throws a failure of copying a set as its HRESULT (E_NOINTERFACE for an object that is
    // not a preference set).
    DecorePrefsAccess(IDispatch* preferences, IDispatch* errorInterface, bool allowNoSystemDictionary);
    ~DecorePrefsAccess() override;

    // The configuration, built when the set has none; a failure to build has been reported
    // to the error object and is thrown as the mark of a failure already reported. The first
    // record taken is kept: one request reads one configuration to its end, whatever
    // happens to the set meanwhile.
    std::shared_ptr<const DecorePrefs> Get() const;
    framework::RunSettings CopyRunSettings() const { return Get()->runSettings; }

    bool IsHTML() const { return Get()->html; }
    bool IsSGML() const { return Get()->sgml; }
    std::u16string GetHTMLBaseURL() const;
    // The catalog file of the set's SGML public document type as a "file:///" URL; empty
    // when the catalog has none.
    std::u16string GetSGMLSchemeURL() const;
    bool HandlesEMailPrefixes() const;
    std::filesystem::path GetPreEditFile() const;
    std::filesystem::path GetPostEditFile() const;

    // What a translation chain reads of its request.
    bool IsHTMLDocument() const override { return IsHTML(); }
    bool IsSGMLDocument() const override { return IsSGML(); }
    std::u16string MarkupSchemeFilePath() const override { return GetSGMLSchemeURL(); }
    std::u16string HTMLBaseAddress() const override { return GetHTMLBaseURL(); }
    std::optional<std::u16string> NameOfId(std::uint32_t id) const override;
    std::filesystem::path PreEditRuleFile() const override { return GetPreEditFile(); }
    std::filesystem::path PostEditRuleFile() const override { return GetPostEditFile(); }
    std::optional<int> HandleInputEMailPrefixes() const override;
    std::vector<std::u16string> DictionaryNames() const override;
    // The base URL and link prefix of an HTML request; empty for any other.
    StartOfBodySetting StartOfBody() const override;
    // The preference set the configuration comes from.
    IUnknown* EngineInterface() const override { return preferences_.Get(); }

    // The set the configuration comes from: the engine's own, or the private copy.
    IDispatch* Preferences() const { return preferences_.Get(); }

private:
    std::filesystem::path RuleFile(std::string_view use, std::string_view file) const;

    com::ComPtr<IDispatch> preferences_;
    com::ComPtr<IEnginePreferenceSet> engineSet_;
    com::ComPtr<IDispatch> errorInterface_;
    bool allowNoSystemDictionary_;
    mutable std::mutex recordLock_;
    mutable std::shared_ptr<const DecorePrefs> record_;
};

} // namespace enja
