// The options sheet's "Translation Engine" page (template 214): the language pair and the
// translation style used for it, chosen on a copy that reaches the page's owner only when the
// sheet is confirmed; new, renamed, deleted and edited styles are stored at once through the
// owner. A template without some controls (the Spanish one has no description and no New,
// Rename or Delete) works with those it has.
#pragma once

#include "client/engine/OptionChooser_.h"
#include "client/engine/widgets/NewOptionStyleDlg.h"
#include "client/framework/PropertyPageBase.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace client {
class EngineChooserButton;
class OptionChooserButton;
class TranslationEngineSuiteOwner;
} // namespace client

namespace quick {

// At most this many styles per pair.
inline constexpr std::size_t kMaxStylesPerPair = 20;

class ConfigureEnginesPage : public client::PropertyPageBase,
                             public client::OptionChooser_::Owner,
                             public client::NewOptionStyleDlg::Owner {
public:
    // `templateId` -1 is template 214.
    ConfigureEnginesPage(client::TranslationEngineSuiteOwner* owner, int templateId = -1);
    ~ConfigureEnginesPage() override;

    // Puts the two choosers in place of controls 1101 and 1102.
    bool OnInitDialog() override;
    // Takes the pair chooser's pair and the style chooser's style as the working ones.
    void LoadFromPreferences() override;
    // Hands a changed pair and the pair's changed style to the owner.
    void SaveToPreferences() override;
    // Rename and Delete are enabled while the working style is not the default one.
    void UpdateControls() override;

    // Refused with its reason: a reserved name (letter case aside) or one the pair's engine
    // has stored already.
    virtual std::optional<std::u16string> ValidateNewStyleName(const std::string& name);
    // As the new-style dialog's owner: the typed name in its narrow form, checked as above.
    bool ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message) override;
    virtual void WriteStyle(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                            IDispatch* preferences);
    virtual void RenameStyle(const std::string& oldName, const std::string& newName,
                             const client::TranslationEngineSpecificationRef& spec, IDispatch* preferences);
    virtual void DeleteStyle(const std::string& name, const client::TranslationEngineSpecificationRef& spec);
    // The preferences loaded from the template, less the refused dictionaries; null when the
    // template cannot be opened or loaded.
    virtual com::ComPtr<IDispatch> LoadStyleTemplate(const std::filesystem::path& path, IDispatch* preferences);

    // The page's commands (1107, 1108, 1109, 1106).
    void OnNewStyle();
    void OnRenameStyle();
    void OnDeleteStyle();
    void OnEditStyle();

    const std::string& WorkingPair() const { return workingPair_; }
    client::EngineChooserButton* PairChooser() const { return pairChooser_; }
    client::OptionChooserButton* StyleChooser() const { return styleChooser_; }
    std::u16string Description() const;

    // As the choosers' owner: the working pair and styles.
    std::string GetCurrentLanguagePair() override { return workingPair_; }
    void SetCurrentLanguagePair(const std::string& pair) override;
    int GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage) override;
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name,
                                                const client::TranslationEngineSpecificationRef& spec) override;
    void StoreOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*) override {}
    // The owner's style dialog under the style's display name; an accepted edit is stored.
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

private:
    void RefreshDescription();
    // The style chooser reads the styles again and records its current one for the pair.
    void RebuildStyles();
    client::TranslationEngineSpecificationRef WorkingSpecification() const;
    std::string WorkingStyle() { return GetCurrentOptionName(workingPair_); }

    client::TranslationEngineSuiteOwner* owner_;
    std::string workingPair_;
    std::map<std::string, std::string> workingStyles_;
    client::EngineChooserButton* pairChooser_ = nullptr;
    client::OptionChooserButton* styleChooser_ = nullptr;
};

} // namespace quick
