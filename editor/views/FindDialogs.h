// The panes' Find and Replace dialogs (templates 104 and 105 in the interface language) and
// the commands that run them. Both work on the stored find settings: the Find dialog keeps
// an edited text even when cancelled but its flags only on OK; the Replace dialog stays open
// while it finds and replaces in its pane.
#pragma once

#include "editor/views/FindSettings.h"

#include "platform/ui/Dialog.h"

#include <string>

namespace editor {

class TAStyledWordWrappedInteractor;

// The panes' find commands.
inline constexpr unsigned kFindCommand = 6001;
inline constexpr unsigned kFindAgainCommand = 6002;
inline constexpr unsigned kEnterFindStringCommand = 6003;
inline constexpr unsigned kReplaceCommand = 6004;

inline constexpr unsigned kFindDialogTemplate = 104;
inline constexpr unsigned kReplaceDialogTemplate = 105;
inline constexpr int kFindTextEdit = 1006;
inline constexpr int kReplaceTextEdit = 1007;
inline constexpr int kMatchCaseCheck = 1003;
inline constexpr int kWholeWordsCheck = 1004;
inline constexpr int kStopAtEndCheck = 1005;
inline constexpr int kReplaceFindButton = 1001;
inline constexpr int kReplaceButton = 1008;
inline constexpr int kReplaceAllButton = 1009;

class FindDialog : public ui::Dialog {
public:
    explicit FindDialog(FindSettings settings, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    // The text as last edited and the flags as of OK.
    const FindSettings& GetSettings() const { return settings_; }

private:
    void TextEdited();

    FindSettings settings_;
};

class ReplaceDialog : public ui::Dialog {
public:
    ReplaceDialog(FindSettings settings, TAStyledWordWrappedInteractor& pane, QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // The text and flags as last read from the controls.
    const FindSettings& GetSettings() const { return settings_; }

    // Find Again in the pane with the controls' settings.
    virtual void OnFind();
    // Replaces the match at or after the selection's start.
    virtual void OnReplace();
    // Replaces every match from the text's start.
    virtual void OnReplaceAll();

private:
    // Reads the find text and the three flags, and enables the three buttons by the text.
    void ReadControls();
    std::u16string ReplaceText() const;
    void ReadAndSave();

    FindSettings settings_;
    TAStyledWordWrappedInteractor& pane_;
};

// Find: the dialog over the pane with the stored settings, which take what the dialog ends
// with; on OK, Find Again.
void RunFindDialog(TAStyledWordWrappedInteractor& pane);
// Replace: the dialog over the pane, run modally; the settings it ends with are stored.
void RunReplaceDialog(TAStyledWordWrappedInteractor& pane);

} // namespace editor
