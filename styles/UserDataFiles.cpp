/*
 * Keeps the list of user-data files in step with the engine: the constructor reads it once, and
 * Create, Rename and Delete then change the list themselves instead of reading it again. Each of
 * the three calls the engine first and touches entries_ only when the engine answers 0, so a
 * refusal leaves the list as it was. The owner is asked before a creation and told after a rename
 * or delete. Callers name entries by their index in entries_, which a Delete shifts.
 */
#include "styles/UserDataFiles.h"

#include "client/engine/DictionaryDisplayNames.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "platform/base/PlainName.h"
#include "styles/CaseBlindNames.h"
#include "styles/UserDataKinds.h"

#include <algorithm>

namespace styles {

namespace {

constexpr int kInformationAlert = 302;
constexpr int kErrorAlert = 304;
// FileError looks up no engine text for this code and shows the default text.
constexpr int kEngineCallFailed = -1;

} // namespace

bool UserDataFiles::Owner::IsFileListed(const std::u16string&) { return true; }
bool UserDataFiles::Owner::IsFilePreselected(const std::u16string&) { return false; }
bool UserDataFiles::Owner::MayCreateFile(const std::u16string&, std::u16string&) { return true; }
bool UserDataFiles::Owner::MayChangeFile(const std::u16string&, std::u16string&) { return true; }
// With this empty answer a rename needs no question and a delete asks the shorter one.
std::vector<std::u16string> UserDataFiles::Owner::GetStylesUsingFile(DWORD, const std::u16string&) { return {}; }
bool UserDataFiles::Owner::NoteFileRenamed(DWORD, const std::u16string&, const std::u16string&) { return true; }

// The members are set in the order the class declares them. The body relies on that: DisplayName
// needs defaultPreferences_ and the listing needs information_, so both must stay declared before
// entries_.
UserDataFiles::UserDataFiles(Owner& owner, IDispatch* engine, DWORD kinds, int languageIndex)
    : owner_(owner),
      engine_(engine),
      defaultPreferences_(client::GetEngineDefaultPreferences(engine)),
      information_(engine),
      kinds_(kinds),
      languageIndex_(languageIndex)
{
    for (DWORD kind : KindsInMask(kinds)) {
        for (std::u16string& file : information_.GetAvailableDictionaries(kind)) {
            // Files the owner does not list are stored too, with listed false. Shown leaves them
            // out, but Create still finds a name clash with them.
            UserDataEntry entry{kind, file, DisplayName(file), owner_.IsFileListed(file), owner_.IsFilePreselected(file)};
            entries_.push_back(std::move(entry));
        }
    }
}

std::vector<std::size_t> UserDataFiles::Shown(DWORD selectedKinds) const
{
    std::vector<std::size_t> shown;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        // The choice is a mask: 18 (2 + 16) shows user dictionaries and pre-edit files.
        if (entries_[index].listed && (entries_[index].kind & selectedKinds) != 0)
            shown.push_back(index);
    }
    return shown;
}

std::u16string UserDataFiles::StylesColumn(std::size_t entry) const
{
    std::u16string column;
    for (const std::u16string& style : owner_.GetStylesUsingFile(entries_[entry].kind, entries_[entry].fileName)) {
        if (!column.empty())
            column += u", ";
        column += style;
    }
    return column;
}

bool UserDataFiles::MayChange(std::size_t entry) const
{
    std::u16string message;
    // The kind is tested first, so the owner is not asked about system or technical dictionaries.
    // Its message is dropped, as only yes or no is returned.
    return CanChangeFilesOf(entries_[entry].kind) && owner_.MayChangeFile(entries_[entry].fileName, message);
}

int UserDataFiles::NewNameLimit(DWORD selectedKinds) const
{
    return information_.LimitNewFileName(selectedKinds);
}

std::u16string UserDataFiles::NewFileCaption(DWORD kind) const
{
    return KindDisplayName(kind, languageIndex_) + Text(u"", u"名を入力");
}

std::u16string UserDataFiles::RenameCaption() const
{
    return Text(u"Enter the New File Name", u"新しいファイル名を入力");
}

std::u16string UserDataFiles::EntryText(std::size_t entry) const
{
    return KindDisplayName(entries_[entry].kind, languageIndex_) + u"[ " + entries_[entry].displayName + u" ]";
}

std::optional<std::u16string> UserDataFiles::RenameQuestion(std::size_t entry) const
{
    if (owner_.GetStylesUsingFile(entries_[entry].kind, entries_[entry].fileName).empty())
        return std::nullopt;
    // The ^1 is returned unreplaced; filling in the entry's text is left to whoever shows the
    // question.
    return Text(u"Rename ^1?\nTranslation styles use this file.",
                u"^1の名前を変更します。\nこのファイルを使用しているスタイルがありますが、よろしいですか？");
}

std::u16string UserDataFiles::DeleteQuestion(std::size_t entry) const
{
    if (owner_.GetStylesUsingFile(entries_[entry].kind, entries_[entry].fileName).empty())
        return Text(u"Delete File?", u"^1を削除します。\nよろしいですか？");
    return Text(u"Delete ^1?\nTranslation styles use this file.",
                u"^1を削除します。\nこのファイルを使用しているスタイルがありますが、よろしいですか？");
}

std::optional<UserDataRefusal> UserDataFiles::Create(DWORD kind, const std::u16string& typed)
{
    if (std::optional<UserDataRefusal> refusal = CheckTypedName(kind, typed))
        return refusal;
    const std::u16string file = information_.GetDictionaryMangledName(kind, typed);
    // The comparison uses the engine's name, not the typed one, and covers entries of every kind.
    // A file of another kind with the same engine name therefore also stops the creation.
    const bool exists = std::any_of(entries_.begin(), entries_.end(), [&](const UserDataEntry& entry) {
        return NamesEqualIgnoringCase(entry.fileName, file);
    });
    if (exists)
        return UserDataRefusal{kInformationAlert, Text(u"File already exists", u"同じ名前のファイルは既に存在します。")};
    std::u16string message;
    if (!owner_.MayCreateFile(file, message))
        return UserDataRefusal{kInformationAlert, message};
    // The engine is called last, after the name, the clash and the owner's veto have been checked,
    // so none of those refusals leaves a file behind.
    if (const int code = information_.CreateDictionary(kind, file); code != 0)
        return FileError(code, kErrorAlert, Text(u"Cannot create file", u"ファイルの新規作成に失敗しました。"));
    // The entry goes to the end whatever its kind, so indexes already held stay valid, but the
    // list is no longer in kind order.
    entries_.push_back(UserDataEntry{kind, file, typed, true, true});
    return std::nullopt;
}

std::optional<UserDataRefusal> UserDataFiles::Rename(std::size_t entry, const std::u16string& typed)
{
    UserDataEntry& renamed = entries_[entry];
    if (std::optional<UserDataRefusal> refusal = CheckTypedName(renamed.kind, typed))
        return refusal;
    const std::u16string file = information_.GetDictionaryMangledName(renamed.kind, typed);
    // The new name comes before the old one here, as it does in NoteFileRenamed.
    if (const int code = information_.RenameDictionary(renamed.kind, file, renamed.fileName); code != 0)
        return FileError(code, kErrorAlert, Text(u"Cannot rename file", u"名前の変更に失敗しました。"));
    // The owner has to be told before the next line, which overwrites the old name it is given.
    owner_.NoteFileRenamed(renamed.kind, file, renamed.fileName);
    renamed.fileName = file;
    renamed.displayName = DisplayName(file);
    return std::nullopt;
}

std::optional<UserDataRefusal> UserDataFiles::Delete(std::size_t entry)
{
    const UserDataEntry deleted = entries_[entry];
    if (const int code = information_.DeleteDictionary(deleted.kind, deleted.fileName); code != 0)
        return FileError(code, kErrorAlert, Text(u"Cannot delete file", u"削除に失敗しました。"));
    owner_.NoteFileRenamed(deleted.kind, u"", deleted.fileName);
    // Indexes from before this call are stale afterwards: deleting entry 2 of five makes the
    // former 3 and 4 into 2 and 3. Lists built from Shown have to be built again.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(entry));
    return std::nullopt;
}

std::u16string UserDataFiles::DisplayName(const std::u16string& file) const
{
    // A file whose display name cannot be read is shown under its engine name, so one such file
    // does not stop the constructor from listing the others.
    try {
        return client::GetDictionaryDisplayName(defaultPreferences_.Get(), file);
    } catch (HRESULT) {
        return file;
    }
}

// A typed name must be one plain file name before the engine is asked about it: another
// engine need not keep "a/b" inside its folder.
std::optional<UserDataRefusal> UserDataFiles::CheckTypedName(DWORD kind, const std::u16string& typed) const
{
    const std::u16string invalid = Text(u"Dictionary name is invalid.", u"相応しい名前ではありません。");
    if (!base::IsPlainName(typed))
        return UserDataRefusal{kInformationAlert, invalid};
    // Code 0 accepts the name. A refused name gets the information alert, while a failed engine
    // operation in Create, Rename or Delete gets the error alert.
    if (const int code = information_.IsValidNewFileName(kind, typed); code != 0)
        return FileError(code, kInformationAlert, invalid);
    return std::nullopt;
}

// The engine's own text for the code in the Japanese interface, else the default text.
UserDataRefusal UserDataFiles::FileError(int code, int alert, std::u16string defaultText) const
{
    std::u16string message;
    // The lookup is made for index 1 alone, while Text gives Japanese for every index but 0. An
    // empty answer from the engine also falls back to the default text, so the alert is not left
    // blank.
    if (code != kEngineCallFailed && languageIndex_ == 1)
        message = information_.GetErrorMessage(code, u"Japanese");
    return UserDataRefusal{alert, message.empty() ? std::move(defaultText) : std::move(message)};
}

const char16_t* UserDataFiles::Text(const char16_t* english, const char16_t* japanese) const
{
    return languageIndex_ == 0 ? english : japanese;
}

} // namespace styles
