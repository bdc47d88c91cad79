// The dialog that gives a style a new name (template 102), or an imported style a name of its
// own beside the time it was exported (template 101): the old name shown, the new one typed
// over it, OK enabled only for a name the style name check accepts.
#pragma once

#include "platform/ui/Dialog.h"
#include "styles/StyleNameCheck.h"

#include <ctime>
#include <string>

namespace styles {

class RenOptionStyleDlg : public ui::Dialog {
public:
    // The old name as shown (code page 932); an export time of 0 gives the plain rename.
    RenOptionStyleDlg(const StyleNameCheck& check, std::string oldName, std::time_t exportTime,
                      QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // The accepted name, in code page 932.
    const std::string& NewName() const { return newName_; }

private:
    void UpdateOK();

    const StyleNameCheck& check_;
    std::string oldName_;
    std::time_t exportTime_;
    std::string newName_;
};

} // namespace styles
