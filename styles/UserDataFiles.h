// What the user-data dialog shows and does, without its window: the files of the offered
// kinds that the engine keeps, which of them a kinds choice shows and with which styles, and
// the creation, renaming and deletion of a file through the engine, each telling the dialog
// which alert to show when it does not go through. An owner decides which files are listed,
// names the styles that use a file, may veto a creation or a change, and is told after every
// rename and delete.
#pragma once

#include "client/engine/XQDictionaryInformationHelper.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace styles {

struct UserDataEntry {
    DWORD kind = 0;
    std::u16string fileName;     // the engine's name of the file
    std::u16string displayName;  // as the list shows it
    bool listed = true;
    bool preselected = false;
};

// An operation that did not go through: the alert to show (302 information, 304 error) with
// its text.
struct UserDataRefusal {
    int alert;
    std::u16string message;
};

class UserDataFiles {
public:
    // Each operation's default is what a plain owner answers.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual bool IsFileListed(const std::u16string& file);
        virtual bool IsFilePreselected(const std::u16string& file);
        virtual bool MayCreateFile(const std::u16string& file, std::u16string& message);
        virtual bool MayChangeFile(const std::u16string& file, std::u16string& message);
        // The names, as shown, of the styles that use the file.
        virtual std::vector<std::u16string> GetStylesUsingFile(DWORD kind, const std::u16string& file);
        // After a rename; after a delete with an empty new name.
        virtual bool NoteFileRenamed(DWORD kind, const std::u16string& newFile, const std::u16string& oldFile);
    };

    // Lists the files of each kind of the mask, kinds in ascending order and each kind's files
    // in the engine's order. The engine's default preferences name the files for display;
    // without them the HRESULT is thrown.
    UserDataFiles(Owner& owner, IDispatch* engine, DWORD kinds, int languageIndex);

    const std::vector<UserDataEntry>& Entries() const { return entries_; }
    DWORD Kinds() const { return kinds_; }

    // The entries a choice of kinds shows, by index, in entry order.
    std::vector<std::size_t> Shown(DWORD selectedKinds) const;
    // The second column of an entry: the styles using it, joined with ", ".
    std::u16string StylesColumn(std::size_t entry) const;
    // Whether the entry may be renamed or deleted.
    bool MayChange(std::size_t entry) const;
    // The longest new name the engine takes for the kinds.
    int NewNameLimit(DWORD selectedKinds) const;

    // The name dialogs' captions.
    std::u16string NewFileCaption(DWORD kind) const;
    std::u16string RenameCaption() const;
    // The alert's second text for an entry: its kind's label and "[ name ]".
    std::u16string EntryText(std::size_t entry) const;
    // The question before a rename, when styles use the entry.
    std::optional<std::u16string> RenameQuestion(std::size_t entry) const;
    std::u16string DeleteQuestion(std::size_t entry) const;

    // Makes a file of the kind from the typed name; the new entry is listed and preselected.
    std::optional<UserDataRefusal> Create(DWORD kind, const std::u16string& typed);
    std::optional<UserDataRefusal> Rename(std::size_t entry, const std::u16string& typed);
    // Deletes the entry's file; the entries after it move down one place.
    std::optional<UserDataRefusal> Delete(std::size_t entry);

private:
    std::u16string DisplayName(const std::u16string& file) const;
    std::optional<UserDataRefusal> CheckTypedName(DWORD kind, const std::u16string& typed) const;
    UserDataRefusal FileError(int code, int alert, std::u16string defaultText) const;
    const char16_t* Text(const char16_t* english, const char16_t* japanese) const;

    Owner& owner_;
    com::ComPtr<IDispatch> engine_;
    com::ComPtr<IDispatch> defaultPreferences_;
    client::XQDictionaryInformationHelper information_;
    DWORD kinds_;
    int languageIndex_;
    std::vector<UserDataEntry> entries_;
};

} // namespace styles
