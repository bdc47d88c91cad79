// The export of one translation style into a folder the user chooses: the style file of the
// pair, holding every preference of the style, and copies of the user files the style names.
// A folder that already holds an exported style is cleared after the user agreed, and then
// only of what belongs to exported styles: their style files and the files those name. An
// aborted copy takes back only what this export wrote. The dialogs are the owner's.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "styles/StyleFileCopier.h"

#include <filesystem>
#include <string>
#include <vector>

namespace styles {

class StyleExporter {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        // The folder the user chose under the title; empty when cancelled.
        virtual std::filesystem::path BrowseForFolder(const std::u16string& title) = 0;
        // The overwrite question with Yes and No; true for Yes.
        virtual bool AskOverwrite(const std::u16string& question) = 0;
        // Alert 304 with the text.
        virtual void ShowSaveError(const std::u16string& text) = 0;
        // The copies under the owner's progress; the owner reports a failure itself.
        virtual CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) = 0;
        // The engine of a pair, for the files another pair's exported style names; null when
        // there is none.
        virtual com::ComPtr<IDispatch> EngineOfPair(const std::string& pair) = 0;
    };

    // `preferences` is the copy to export, already given its export entries.
    StyleExporter(Owner& owner, IDispatch* engine, std::string pair, std::string styleName, IDispatch* preferences,
                  int languageIndex);
    virtual ~StyleExporter() = default;

    // The whole export; false when the user cancelled or a step failed.
    bool Export();

    // The chosen folder, after the overwrite question where one is asked; false when cancelled
    // or the folder could not be cleared.
    bool SelectExportFolder(std::filesystem::path& folder);
    // Writes the preferences into the compound file at the path, an existing one opened and a
    // missing one made (a file that is no compound file is never replaced); alert 304 on failure.
    bool SaveStyleFile(const std::filesystem::path& path);
    // Deletes the exported styles' files in the folder; true when none of them is left.
    bool ClearStyleFolder(const std::filesystem::path& folder);

    // The folder chosen last by an export or an import; empty until then.
    static std::filesystem::path& LastStyleFolder();

private:
    std::vector<std::filesystem::path> ExportedStyleFiles(const std::filesystem::path& folder) const;
    std::vector<std::u16string> NamesOfStyleFile(const std::filesystem::path& styleFile, const std::string& pair);
    bool WriteStyleFile(const std::filesystem::path& path) const;
    const char16_t* Text(const char16_t* english, const char16_t* japanese) const;

    Owner& owner_;
    com::ComPtr<IDispatch> engine_;
    std::string pair_;
    std::string styleName_;
    com::ComPtr<IDispatch> preferences_;
    int languageIndex_;
};

// The language pairs whose style files an exported folder may hold.
inline constexpr const char* kExportPairs[] = {"English to Japanese", "Japanese to English"};

} // namespace styles
