// The dialog that asks for the name of a new or renamed user-data file (template 219): one
// edit field, limited to the given length, whose text the owner may adjust as it is typed;
// OK takes a name only when one was typed.
#pragma once

#include "platform/base/Types.h"
#include "platform/ui/Dialog.h"

#include <string>

namespace client {

class XQInputFileNameDialog : public ui::Dialog {
public:
    // Adjusts a typed name; each answers whether it changed it. By default nothing changes.
    class Owner {
    public:
        virtual ~Owner() = default;
        // For a name of files of the given kinds.
        virtual bool AdjustNewFileName(DWORD kinds, std::u16string& name);
        // For any name, after the one for the kinds.
        virtual bool AdjustFileName(std::u16string& name);
    };

    // A maximum length of -1 sets no limit; an empty caption keeps the template's.
    XQInputFileNameDialog(Owner& owner, std::u16string caption, int maximumLength, DWORD kinds,
                          QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // The name taken by OK.
    const std::u16string& FileName() const { return fileName_; }

private:
    void OnNameChanged();

    Owner& owner_;
    std::u16string caption_;
    int maximumLength_;
    DWORD kinds_;
    std::u16string fileName_;
};

} // namespace client
