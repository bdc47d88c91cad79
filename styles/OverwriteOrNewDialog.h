// The question an import asks for a file that exists already (template 103, in Japanese in
// both interface languages): overwrite it, or save the imported one under a new name, which
// the importer shapes as it is typed and checks when OK is pressed.
#pragma once

#include "platform/ui/Dialog.h"
#include "styles/StyleImporter.h"

#include <string>

namespace styles {

class OverwriteOrNewDialog : public ui::Dialog {
public:
    OverwriteOrNewDialog(const StyleImporter& importer, DWORD kind, std::u16string displayName, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    bool Overwrite() const { return overwrite_; }
    // Meaningful when not overwriting.
    const std::u16string& GetNewName() const { return newName_; }

private:
    void OnNewNameChanged();
    void UseNewName(bool useNewName);

    const StyleImporter& importer_;
    DWORD kind_;
    std::u16string displayName_;
    bool overwrite_ = false;
    std::u16string newName_;
};

} // namespace styles
