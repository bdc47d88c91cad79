// The engine page's dialogs for a new style (template 215: its name and the style or template
// it starts from) and for renaming one (template 216). Both take at most 32 characters and
// have the page check the name before they close with OK.
#pragma once

#include "client/engine/OptionChooser_.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace client {
class OptionChooserButton_SupportTemplates;
}

namespace quick {

class ConfigureEnginesPage;

// "E to J " for "English to Japanese": the first letter, " to ", the first letter after it.
std::string PairShortForm(const std::string& pair);

class NewOptionStyleDlg : public ui::Dialog, public client::OptionChooser_::Owner {
public:
    NewOptionStyleDlg(ConfigureEnginesPage& page, std::string pair, std::string originalStyle, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    const std::string& NewName() const { return newName_; }
    // A style name, or a template as its "file:///" URL.
    const std::string& OriginalStyle() const { return originalStyle_; }
    client::OptionChooserButton_SupportTemplates* Chooser() const { return chooser_; }

    // As the chooser's owner: its own pair, always offered, nothing to store or edit.
    std::string GetCurrentLanguagePair() override { return pair_; }
    void SetCurrentLanguagePair(const std::string&) override {}
    int GetLanguagePairState(std::string, std::string) override { return 2; }
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&) override
    {
        return {};
    }
    void StoreOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*) override {}
    bool EditOptionPreferences(const std::string&, const client::TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

private:
    ConfigureEnginesPage& page_;
    std::string pair_;
    std::string newName_;
    std::string originalStyle_;
    client::OptionChooserButton_SupportTemplates* chooser_ = nullptr;
};

class RenOptionStyleDlg : public ui::Dialog {
public:
    RenOptionStyleDlg(ConfigureEnginesPage& page, std::string pair, std::string oldName, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    const std::string& NewName() const { return newName_; }

private:
    ConfigureEnginesPage& page_;
    std::string pair_;
    std::string oldName_;
    std::string newName_;
};

} // namespace quick
