// The questions of the TMX import: which of several languages is the target (123), which
// engine language is the target of a file of one language (124), and the notice of the
// languages that will not be loaded (125). Each shows the file's path and the source
// language, and lists languages by their display names.
#pragma once

#include "editor/document/WorkspaceXMLImporter.h"

#include "platform/ui/Dialog.h"

#include <QStringList>

#include <string>

class QListWidget;

namespace editor {

inline constexpr unsigned kTmxLanguageTemplate = 123;
inline constexpr unsigned kTmxNoTargetLanguageTemplate = 124;
inline constexpr unsigned kTmxExtraLanguagesTemplate = 125;
inline constexpr int kTmxFileText = 1001;
inline constexpr int kTmxSourceText = 1002;
inline constexpr int kTmxChoiceList = 1003;
inline constexpr int kTmxTargetText = 1003;
inline constexpr int kTmxExtraList = 1004;

// What the three dialogs share: the texts with their "^0" filled in and the list; in the
// two questions the first entry is selected at the start and OK takes the selected one.
class TmxLanguageDialogBase : public ui::Dialog {
public:
    TmxLanguageDialogBase(unsigned templateId, int listId, std::u16string path, std::u16string sourceName,
                          QStringList entries, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    // The entry taken by OK.
    std::size_t Chosen() const { return chosen_; }
    QListWidget* List() const;

protected:
    void Substitute(int id, std::u16string_view value);

private:
    int listId_;
    std::u16string path_;
    std::u16string sourceName_;
    QStringList entries_;
    std::size_t chosen_ = 0;
};

class WorkspaceXMLImporter::CTMXLanguageDialog : public TmxLanguageDialogBase {
public:
    CTMXLanguageDialog(std::u16string path, std::u16string sourceName, QStringList targets, QWidget* parent = nullptr);
};

class WorkspaceXMLImporter::CTMXNoTargetLanguageDialog : public TmxLanguageDialogBase {
public:
    CTMXNoTargetLanguageDialog(std::u16string path, std::u16string sourceName, QStringList targets,
                               QWidget* parent = nullptr);
};

// Only informs: its list is disabled.
class WorkspaceXMLImporter::CTMXExtraLanguagesDialog : public TmxLanguageDialogBase {
public:
    CTMXExtraLanguagesDialog(std::u16string path, std::u16string sourceName, std::u16string targetName,
                             QStringList ignored, QWidget* parent = nullptr);

    bool OnInitDialog() override;

private:
    std::u16string targetName_;
};

// The display name of a TMX language code, in the interface language.
std::u16string TmxLanguageDisplayName(std::u16string_view code);

} // namespace editor
