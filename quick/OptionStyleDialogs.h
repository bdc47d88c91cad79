// The engine page's dialog for renaming a style (template 216): at most 32 characters, the
// name checked by the page before the dialog closes with OK. New styles are named in the
// engine client's dialog for them.
#pragma once

#include "platform/ui/Dialog.h"

#include <string>

namespace quick {

class ConfigureEnginesPage;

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
