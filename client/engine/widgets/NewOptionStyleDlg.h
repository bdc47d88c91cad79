// The dialog for a new translation style (template 215): its name, at most 32 characters, and
// the style or style template it starts from, chosen with a style button that also lists the
// pair's templates. OK closes only for a name the dialog's owner accepts.
#pragma once

#include "client/engine/OptionChooser_.h"
#include "platform/ui/Dialog.h"

#include <string>
#include <string_view>

namespace client {

class OptionChooserButton_SupportTemplates;

// "E to J " for "English to Japanese": the first letter, " to ", the first letter after it.
std::string PairShortForm(const std::string& pair);

class NewOptionStyleDlg : public ui::Dialog, public OptionChooser_::Owner {
public:
    // Decides whether a typed name may name the new style.
    class Owner {
    public:
        virtual ~Owner() = default;
        // On acceptance `name` holds the name as styles are stored (code page 932); on
        // refusal `message` says why.
        virtual bool ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message) = 0;
    };

    // `originalStyle` is the style offered first.
    NewOptionStyleDlg(Owner& owner, std::string pair, std::string originalStyle, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    // The accepted name, in code page 932.
    const std::string& NewName() const { return newName_; }
    // A style name, or a template as its "file:///" URL.
    const std::string& OriginalStyle() const { return originalStyle_; }
    OptionChooserButton_SupportTemplates* Chooser() const { return chooser_; }

    // As the chooser's owner: its own pair, always offered, nothing to store or edit.
    std::string GetCurrentLanguagePair() override { return pair_; }
    void SetCurrentLanguagePair(const std::string&) override {}
    int GetLanguagePairState(std::string, std::string) override { return 2; }
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string&, const TranslationEngineSpecificationRef&) override
    {
        return {};
    }
    void StoreOptionPreferences(const std::string&, const TranslationEngineSpecificationRef&, IDispatch*) override {}
    bool EditOptionPreferences(const std::string&, const TranslationEngineSpecificationRef&, IDispatch*,
                               QWidget*) override
    {
        return false;
    }
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

private:
    Owner& owner_;
    std::string pair_;
    std::string newName_;
    std::string originalStyle_;
    OptionChooserButton_SupportTemplates* chooser_ = nullptr;
};

} // namespace client
