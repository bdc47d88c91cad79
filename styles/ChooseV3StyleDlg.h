// The choice of the version-3 style to import (template 217): the pair's version-3 style
// names in a list, the default style's empty name shown as the default style's name, the
// first selected, OK enabled only when there is one.
#pragma once

#include "platform/ui/Dialog.h"

#include <string>
#include <vector>

namespace styles {

class ChooseV3StyleDlg : public ui::Dialog {
public:
    ChooseV3StyleDlg(std::vector<std::string> names, int languageIndex, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    // The stored name chosen (code page 932).
    const std::string& GetSelectedName() const { return selected_; }

private:
    std::vector<std::string> names_;
    int languageIndex_;
    std::string selected_;
};

} // namespace styles
