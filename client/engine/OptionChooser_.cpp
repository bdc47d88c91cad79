#include "client/engine/OptionChooser_.h"

#include "client/engine/EngineConfigList.h"
#include "common/services/NarrowStrings.h"
#include "common/prefs/RegistryValues.h"
#include "common/prefs/SharedPrefFiles.h"
#include "common/prefs/UILanguage.h"

namespace client {

namespace {

constexpr std::string_view kDefaultPair = "English to Japanese";

// "in Document" in English and Spanish, "文書固有" (Shift-JIS) in Japanese.
std::string DocumentOptionDisplayName()
{
    return UILanguageIndex == eUILanguageJapanese ? "\x95\xB6\x8F\x91\x8C\xC5\x97\x4C" : "in Document";
}

} // namespace

void OptionChooser_::SetOwner(Owner* owner, bool force)
{
    if (owner != owner_ || force) {
        owner_ = owner;
        Refresh();
    }
}

void OptionChooser_::Refresh()
{
    RebuildOptionList();
    SyncCurrentOption();
}

void OptionChooser_::RebuildOptionList()
{
    names_.clear();
    current_ = kNoOptionChosen;
    if (owner_ == nullptr) {
        return;
    }
    const TranslationEngineSpecificationRef spec = GetEngineSpecificationForLanguagePair(owner_->GetCurrentLanguagePair());
    const std::string engineName = spec.GetFullName(kNarrow);
    XQPrefsFile_TranslationEnginePrefs prefs;
    names_ = ReadRegistryValueNames(prefs.OpenKey(), engineName.c_str());
}

void OptionChooser_::SyncCurrentOption()
{
    std::string pair;
    std::string name;
    if (owner_ != nullptr) {
        try {
            pair = owner_->GetCurrentLanguagePair();
        } catch (...) {
            pair.clear();
        }
        try {
            name = owner_->GetCurrentOptionName(pair);
        } catch (...) {
            name.clear();
        }
    }
    if (StringsEqualNoCase(current_, name)) {
        if (ToDisplayName(pair, current_) != shownText_) {
            UpdateDisplay();
        }
        return;
    }
    current_ = name;
    UpdateDisplay();
}

void OptionChooser_::ChooseOption(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= names_.size()) {
        return;
    }
    const std::string name = names_[static_cast<std::size_t>(index)];
    if (StringsEqualNoCase(current_, name)) {
        return;
    }
    if (owner_ != nullptr) {
        owner_->SetCurrentOptionName(owner_->GetCurrentLanguagePair(), name);
    }
    current_ = name;
    UpdateDisplay();
}

std::string OptionChooser_::GetDisplayName(const std::string& name) const
{
    if (StringsEqualNoCase(name, kDocumentOptionName)) {
        return DocumentOptionDisplayName();
    }
    return ToDisplayName(owner_ != nullptr ? owner_->GetCurrentLanguagePair() : std::string(kDefaultPair), name);
}

std::string EscapeMenuAmpersands(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped += c;
        if (c == '&') {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace client
