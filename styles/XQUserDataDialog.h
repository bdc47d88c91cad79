// The user-data files dialog (template 220): the files of the engine's kinds in a two-column
// list with the styles that use each, a choice of kinds, and New, Rename and Delete, which
// ask for names and confirmations and report refusals with the suite's alerts. What it lists
// and does is UserDataFiles'; its owner also adjusts the names typed.
#pragma once

#include "client/engine/widgets/XQInputFileNameDialog.h"
#include "platform/ui/Dialog.h"
#include "styles/UserDataFiles.h"

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace styles {

class XQUserDataDialog : public ui::Dialog {
public:
    class Owner : public UserDataFiles::Owner, public client::XQInputFileNameDialog::Owner {};

    // Lists the engine's files at once; an engine without default preferences throws the
    // HRESULT. An empty caption keeps the template's; a limit of -1 leaves the name's length
    // to the engine.
    XQUserDataDialog(QWidget* parent, Owner& owner, IDispatch* engine, std::u16string caption, DWORD kinds,
                     bool singleSelection, int newNameLimit);

    bool OnInitDialog() override;

    const UserDataFiles& Files() const { return files_; }
    // The kinds the chosen combo item stands for.
    DWORD SelectedKinds() const;

    void FillFileList();
    void UpdateFileButtons();
    void OnNew();
    void OnRename();
    void OnDelete();

private:
    std::vector<std::size_t> SelectedEntries() const;
    bool Confirm(const std::u16string& question, std::size_t entry);
    std::optional<std::u16string> AskFileName(const std::u16string& caption, DWORD kind);
    void Report(const std::optional<UserDataRefusal>& refusal);

    Owner& owner_;
    UserDataFiles files_;
    std::u16string caption_;
    bool singleSelection_;
    int newNameLimit_;
    QComboBox* kinds_ = nullptr;
    QTreeWidget* list_ = nullptr;
};

} // namespace styles
