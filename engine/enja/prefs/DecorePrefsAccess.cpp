/*
 * Gives one translation request its configuration and the answers a translation chain asks of it.
 * The constructor settles on a set that offers IEnginePreferenceSet and holds it under two
 * interfaces: preferences_ for reading single keys, engineSet_ for the shared record. Get takes
 * that record on first use and keeps it. Markup, base address and identifier answers come from the
 * record, while the e-mail setting, the rule files and the dictionary names are read through
 * preferences_ anew at each call.
 */
#include "engine/enja/prefs/DecorePrefsAccess.h"

#include "common/prefs/SharedPrefFiles.h"
#include "engine/enja/prefs/DictionaryPaths.h"
#include "engine/enja/prefs/EnginePreferenceSet.h"
#include "engine/enja/prefs/PreferenceSet.h"
#include "engine/enja/prefs/TranslationPreferences.h"
#include "platform/text/Conversion.h"

namespace enja {

namespace {

constexpr std::u16string_view kFileUrlPrefix = u"file:///";

// A private set of the engine holding a copy of the other set.
com::ComPtr<IDispatch> PrivateCopy(IDispatch* other)
{
    com::ComPtr<ITranslationPreferences2> copy = TranslationPreferences::Create();
    const HRESULT hr = copy->MergeInPreferences(other);
    if (FAILED(hr))
        throw hr;
    com::ComPtr<IDispatch> dispatch;
    copy->QueryInterface(IID_IDispatch, dispatch.ReleaseAndGetVoidAddress());
    return dispatch;
}

} // namespace

DecorePrefsAccess::DecorePrefsAccess(IDispatch* preferences, IDispatch* errorInterface,
                                     bool allowNoSystemDictionary)
    : errorInterface_(errorInterface), allowNoSystemDictionary_(allowNoSystemDictionary)
{
    if (preferences == nullptr)
        throw E_INVALIDARG;
    if (FAILED(preferences->QueryInterface(IID_IEnginePreferenceSet, engineSet_.ReleaseAndGetVoidAddress()))) {
        preferences_ = PrivateCopy(preferences);
        // The result goes unchecked here because the null test below covers both branches.
        preferences_->QueryInterface(IID_IEnginePreferenceSet, engineSet_.ReleaseAndGetVoidAddress());
    } else {
        preferences_ = preferences;
    }
    if (engineSet_ == nullptr)
        throw E_NOINTERFACE;
}

DecorePrefsAccess::~DecorePrefsAccess() = default;

std::shared_ptr<const DecorePrefs> DecorePrefsAccess::Get() const
{
    // The lock is held while the record is obtained, so threads that ask at the same time wait and
    // then share one record. If the call throws, record_ stays null and the next call tries again.
    std::lock_guard guard(recordLock_);
    if (record_ == nullptr)
        record_ = engineSet_->CachedDecorePrefs(errorInterface_.Get(), allowNoSystemDictionary_);
    return record_;
}

std::u16string DecorePrefsAccess::GetHTMLBaseURL() const
{
    const std::shared_ptr<const DecorePrefs> record = Get();
    return record->html ? record->htmlBaseURL : std::u16string();
}

StartOfBodySetting DecorePrefsAccess::StartOfBody() const
{
    const std::shared_ptr<const DecorePrefs> record = Get();
    if (!record->html)
        return {};
    return {record->htmlBaseURL, record->htmlLinkPrefix};
}

std::u16string DecorePrefsAccess::GetSGMLSchemeURL() const
{
    std::u16string file;
    if (!client::GetSGMLCatalogFilePath(text::ToUtf16(Get()->sgmlPublicDocType), file))
        return {};
    // The catalog may answer with a plain path or with a URL; only the plain path gets the prefix.
    return file.starts_with(kFileUrlPrefix) ? file : std::u16string(kFileUrlPrefix) + file;
}

bool DecorePrefsAccess::HandlesEMailPrefixes() const
{
    if (IsHTML() || IsSGML())
        return false;
    // A missing preference counts as 1, so plain text has its prefixes handled unless the set says
    // 0.
    return HandleInputEMailPrefixes().value_or(1) != 0;
}

std::optional<int> DecorePrefsAccess::HandleInputEMailPrefixes() const
{
    const std::string value = PreferenceSet(preferences_.Get()).GetString("HandleInputEMailPrefixes");
    if (value.empty())
        return std::nullopt;
    return PreferenceNumber(value);
}

std::filesystem::path DecorePrefsAccess::RuleFile(std::string_view use, std::string_view file) const
{
    const PreferenceSet set(preferences_.Get());
    if (!set.GetBool(use))
        return {};
    return DictionaryNameToPath(text::ToUtf16(set.GetString(file)));
}

std::filesystem::path DecorePrefsAccess::GetPreEditFile() const { return RuleFile("UsePreEdit", "PreEditFile_0"); }

std::filesystem::path DecorePrefsAccess::GetPostEditFile() const { return RuleFile("UsePostEdit", "PostEditFile_0"); }

std::optional<std::u16string> DecorePrefsAccess::NameOfId(std::uint32_t id) const
{
    std::string name;
    // The range test comes before the cast, because 0x80000000 and above would turn into negative
    // identifiers and could match a wrong entry.
    if (id > static_cast<std::uint32_t>(INT32_MAX) || !Get()->chain.ids.FindName(static_cast<std::int32_t>(id), &name))
        return std::nullopt;
    return text::ToUtf16(name);
}

std::vector<std::u16string> DecorePrefsAccess::DictionaryNames() const
{
    return client::ITranslationPreferences2Helper(preferences_.Get()).GetDictionaries();
}

} // namespace enja
