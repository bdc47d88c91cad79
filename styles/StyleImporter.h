// The import of a style exported into a folder: the folder chosen (it must hold the pair's
// style file) with its files listed by their upper-cased names, so that names match without
// regard to case while each file is read under its own name; then the copy of every file the
// imported style names into this installation's folders for its kind. Where a file of that
// name exists the user decides once per dictionary between overwriting it and a new name,
// which the style's reference then takes. An entry whose name is no plain file name or whose
// destination lies outside the engine's folder for its kind is not copied; the user is told
// which once. The dialogs are the owner's.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "styles/StyleFileCollection.h"
#include "styles/StyleFileCopier.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace styles {

// The plain files of a folder by their upper-cased names, each with its own name.
using FolderFiles = std::map<std::u16string, std::filesystem::path>;

// The answer of the overwrite-or-new question.
struct OverwriteChoice {
    bool overwrite = true;
    std::u16string newName; // when not overwriting
};

class StyleImporter {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // The folder the user chose under the title; empty when cancelled.
        virtual std::filesystem::path BrowseForFolder(const std::u16string& title) = 0;
        // Alert 302 with the text.
        virtual void ShowInformation(const std::u16string& text) = 0;
        // The question for an existing file of the kind; none when the user cancelled. The
        // dialog asks the importer about new names.
        virtual std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter& importer, DWORD kind,
                                                                 const std::u16string& displayName) = 0;
        // The copies; the owner reports a failure itself.
        virtual CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) = 0;
    };

    StyleImporter(Owner& owner, IDispatch* engine, std::string pair, int languageIndex);
    virtual ~StyleImporter() = default;

    // The folder holding the pair's style file, asked again after a folder without one; false
    // when the user cancelled.
    bool SelectImportFolder(std::filesystem::path& styleFile, std::filesystem::path& folder, FolderFiles& files);
    // Copies the files the style names from the folder into place, renaming the style's
    // references where the user chose new names; false when the user cancelled or a copy
    // failed.
    bool CopyStyleFiles(IDispatch* preferences, const std::filesystem::path& folder, const FolderFiles& files);

    // What one import has settled so far: the name the user chose per dictionary (empty for
    // overwriting) and the entries not copied.
    struct ImportState {
        std::map<std::u16string, std::u16string> decisions;
        std::vector<std::u16string> skipped;
    };
    // Copies the source to the file's place, or to the place of the new name the user gives
    // when a file is there already; false when the user cancelled or the copy failed.
    bool ImportFile(IDispatch* preferences, const StyleFile& file, const std::filesystem::path& source,
                    ImportState& state);
    // Tells the user once which entries were not copied.
    void ReportSkipped(const ImportState& state);

    // What the overwrite-or-new dialog asks: the longest new name (-1 when the engine cannot
    // tell), the name as the kind keeps it (true when that changed it), and the check of a
    // new name with its refusal.
    int GetNewNameLimit(DWORD kind) const;
    bool NormalizeNewName(DWORD kind, std::u16string& name) const;
    bool ValidateNewName(DWORD kind, const std::u16string& newName, std::u16string& message) const;

    // Where a file exported as `exportedName` goes for a dictionary the user named so.
    std::filesystem::path NewDestinationPath(DWORD kind, const std::u16string& displayName,
                                             const std::filesystem::path& exportedName) const;

    const std::string& Pair() const { return pair_; }
    int LanguageIndex() const { return languageIndex_; }

private:
    bool IsInsideKindFolder(DWORD kind, const std::filesystem::path& path) const;
    const char16_t* Text(const char16_t* english, const char16_t* japanese) const;

    Owner& owner_;
    com::ComPtr<IDispatch> engine_;
    std::string pair_;
    int languageIndex_;
};

// The folder's plain files (no folders, no names beginning with ".") by upper-cased name.
FolderFiles ListFolderFiles(const std::filesystem::path& folder);

} // namespace styles
