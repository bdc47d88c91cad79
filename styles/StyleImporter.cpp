/*
 * Brings an exported style's files from a chosen folder into the engine's own folders.
 * SelectImportFolder finds the style file and lists the folder; CopyStyleFiles then takes the
 * files that the given preferences name, matches them with the listing and hands each match to
 * ImportFile. ImportFile checks where the file would land, asks about an existing one and copies
 * it, while an ImportState carries the answers and the skipped entries through one run. The
 * methods about new names serve the dialog that asks for such a name.
 */
#include "styles/StyleImporter.h"

#include "client/engine/UpperCaseNames.h"
#include "client/engine/XQDictionaryInformationHelper.h"
#include "common/services/URLPrefixes.h"
#include "common/services/UserDataFolder.h"
#include "platform/base/PlainName.h"
#include "styles/StyleFileCollection.h"
#include "styles/StyleFileNames.h"
#include "styles/StyleFilePaths.h"
#include "styles/StyleFileReferences.h"
#include "styles/StyleExporter.h"
#include "styles/UserDataKinds.h"

#include <algorithm>
#include <system_error>

namespace styles {

namespace {

constexpr std::string_view kEnglishToJapanese = "English to Japanese";
constexpr std::string_view kJapaneseToEnglish = "Japanese to English";
// A plain name that finds the engine's folder of a kind.
constexpr std::u16string_view kProbeName = u"Probe";

// Whether the path, with "." and ".." resolved, lies inside the folder.
bool IsUnder(std::filesystem::path folder, const std::filesystem::path& path)
{
    folder = folder.lexically_normal();
    // A folder written with a closing slash ends in an empty part, which would match no part of
    // the path, so it is taken off.
    if (folder.filename().empty())
        folder = folder.parent_path();
    const std::filesystem::path inside = path.lexically_normal();
    // Comparing part by part keeps /d/user2/f out of /d/user, which a comparison of characters
    // would let in. The folder itself is not inside itself, so something must follow the common
    // parts.
    const auto [root, part] = std::mismatch(folder.begin(), folder.end(), inside.begin(), inside.end());
    return root == folder.end() && part != inside.end() && !part->empty();
}

// The entry's own name, without the engine's prefixes.
std::u16string_view BareEntry(std::u16string_view entry)
{
    return client::StripBuiltinURLPrefix(client::StripFileURLPrefix(entry));
}

std::u16string Utf16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

} // namespace

FolderFiles ListFolderFiles(const std::filesystem::path& folder)
{
    FolderFiles files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        const std::u16string name = item.path().filename().u16string();
        // Names with a leading dot are left out, among them temporary files of the form that the
        // copier makes.
        if (!name.starts_with(u'.') && FileExists(item.path()))
            files.emplace(client::MakeUpperCase(name), item.path());
    }
    return files;
}

StyleImporter::StyleImporter(Owner& owner, IDispatch* engine, std::string pair, int languageIndex)
    : owner_(owner), engine_(engine), pair_(std::move(pair)), languageIndex_(languageIndex)
{
}

const char16_t* StyleImporter::Text(const char16_t* english, const char16_t* japanese) const
{
    return languageIndex_ == 0 ? english : japanese;
}

bool StyleImporter::SelectImportFolder(std::filesystem::path& styleFile, std::filesystem::path& folder,
                                       FolderFiles& files)
{
    const std::u16string title =
        Text(u"Select Folder", u"インポートする翻訳スタイルの保存されているフォルダを指定してください。");
    // Asks again until a folder holds this pair's style file or the user cancels. A folder that
    // cannot be read lists as empty and leads to the same message.
    for (;;) {
        folder = owner_.BrowseForFolder(title);
        if (folder.empty())
            return false;
        files = ListFolderFiles(folder);
        const auto found = files.find(client::MakeUpperCase(Utf16(StyleFileName(pair_))));
        if (found != files.end()) {
            // Remembered only on success, so a wrong choice does not become the next chooser's
            // starting folder.
            StyleExporter::LastStyleFolder() = folder;
            styleFile = found->second;
            return true;
        }
        owner_.ShowInformation(Text(u"Can not found files", u"指定のフォルダには翻訳スタイルは保存されていません。"));
    }
}

bool StyleImporter::CopyStyleFiles(IDispatch* preferences, const std::filesystem::path&, const FolderFiles& files)
{
    ImportState state;
    for (const StyleFile& file : CollectStyleFiles(pair_, engine_.Get(), preferences, {false, false})) {
        const auto source = files.find(client::MakeUpperCase(file.path.filename().u16string()));
        // A file that the style names but the folder lacks is passed over without a message. False
        // from ImportFile ends the run at once; files copied before that stay.
        if (source != files.end() && !ImportFile(preferences, file, source->second, state))
            return false;
    }
    ReportSkipped(state);
    return true;
}

bool StyleImporter::ImportFile(IDispatch* preferences, const StyleFile& file, const std::filesystem::path& source,
                               ImportState& state)
{
    // Notes an entry once, however many files it has, and returns true so that the import goes on
    // with the next file.
    const auto skip = [&] {
        if (std::find(state.skipped.begin(), state.skipped.end(), file.entry) == state.skipped.end())
            state.skipped.push_back(file.entry);
        return true;
    };
    // The entry comes from the imported style, so both its name and the path made from it are
    // checked before anything on disk is touched.
    if (!base::IsPlainName(BareEntry(file.entry)) || !IsInsideKindFolder(file.kind, file.path))
        return skip();
    std::filesystem::path target = file.path;
    if (FileExists(target)) {
        // The files of one dictionary share this key and so are covered by one question; the same
        // name under another kind is asked about separately.
        const std::u16string key = file.displayName + Utf16(std::to_string(file.kind));
        auto decision = state.decisions.find(key);
        if (decision == state.decisions.end()) {
            const std::optional<OverwriteChoice> choice = owner_.AskOverwriteOrNew(*this, file.kind, file.displayName);
            if (!choice)
                return false;
            if (!choice->overwrite) {
                const std::u16string engineName =
                    client::XQDictionaryInformationHelper(engine_.Get()).GetDictionaryMangledName(file.kind, choice->newName);
                // The style must name the dictionary as it will be stored, so its reference
                // changes together with the choice. This happens once, when the answer is first
                // given.
                RenameDictionaryReference(preferences, pair_, file.kind, engineName, file.entry);
            }
            // An empty string records the choice to overwrite; any other value is the new name
            // that later files with this key take too.
            decision = state.decisions.emplace(key, choice->overwrite ? std::u16string() : choice->newName).first;
        }
        if (!decision->second.empty())
            target = NewDestinationPath(file.kind, decision->second, target.filename());
        // The target may have changed since the first check, so it is tested again before a folder
        // is made or a file copied.
        if (!IsInsideKindFolder(file.kind, target))
            return skip();
    }
    // A folder that cannot be made fails the copy, which reports why.
    const std::filesystem::path folder = target.parent_path();
    client::EnsureFolderPath(folder.root_path(), folder.relative_path().u16string());
    // Each file is a copy run of its own. An abort and a failure both come back as false and end
    // the import.
    return owner_.CopyFiles({{source, target}}).Succeeded();
}

void StyleImporter::ReportSkipped(const ImportState& state)
{
    if (state.skipped.empty())
        return;
    std::u16string text = Text(u"These files were not imported, since their names lead outside the dictionary folders:",
                               u"次のファイルは辞書のフォルダの外を指す名前のため、インポートしませんでした。");
    for (const std::u16string& entry : state.skipped)
        text += u"\n" + entry;
    owner_.ShowInformation(text);
}

bool StyleImporter::IsInsideKindFolder(DWORD kind, const std::filesystem::path& path) const
{
    // The engine gives paths for files and not for folders, so the folder is taken from the path
    // of a made-up name.
    std::filesystem::path folder =
        std::filesystem::path(client::XQDictionaryInformationHelper(engine_.Get()).GetDictionaryFilePath(kind, kProbeName))
            .parent_path();
    // The learning folders are folders of their own, their weight files inside them.
    if (kind == kLearningFiles && pair_ == kEnglishToJapanese)
        folder = folder.parent_path();
    // If the engine gives no folder, nothing counts as inside, and the file is skipped.
    return !folder.empty() && IsUnder(folder, path);
}

int StyleImporter::GetNewNameLimit(DWORD kind) const
{
    return client::XQDictionaryInformationHelper(engine_.Get()).LimitNewFileName(kind);
}

// Returns true only when the name was changed: for the kinds concerned "abc" becomes "ABC" with
// true, while "ABC" gives false.
bool StyleImporter::NormalizeNewName(DWORD kind, std::u16string& name) const
{
    if (pair_ != kJapaneseToEnglish || (kind != kUserDictionaries && kind != kTranslationMemories && kind != kLearningFiles))
        return false;
    std::u16string upper = client::MakeUpperCase(name);
    if (upper == name)
        return false;
    name = std::move(upper);
    return true;
}

bool StyleImporter::ValidateNewName(DWORD kind, const std::u16string& newName, std::u16string& message) const
{
    // Comes first, so that a name containing path parts is refused before the engine is asked to
    // build a path from it. The message is set only when the result is false.
    if (!base::IsPlainName(newName)) {
        message = Text(u"Dictionary name is invalid.", u"相応しい名前ではありません。");
        return false;
    }
    const client::XQDictionaryInformationHelper information(engine_.Get());
    if (const int code = information.IsValidNewFileName(kind, newName); code != 0) {
        message = information.GetErrorMessage(code, u"Japanese");
        return false;
    }
    const std::filesystem::path path(information.GetDictionaryFilePath(kind, information.GetDictionaryMangledName(kind, newName)));
    std::error_code error;
    // The link itself is looked at and not what it leads to, so a link to a missing file also
    // takes up the name, and so does a folder.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return true;
    message = Text(u"File already exists", u"同じ名前のファイルは既に存在します。");
    return false;
}

std::filesystem::path StyleImporter::NewDestinationPath(DWORD kind, const std::u16string& displayName,
                                                        const std::filesystem::path& exportedName) const
{
    const client::XQDictionaryInformationHelper information(engine_.Get());
    const std::filesystem::path path(
        information.GetDictionaryFilePath(kind, information.GetDictionaryMangledName(kind, displayName)));
    // For this pair and kind the new name stands for a folder, and the exported files keep their
    // own names inside it.
    if (pair_ == kEnglishToJapanese && kind == kLearningFiles)
        return path / exportedName;
    // The engine supplies the folder and the base, the exported file its extension: /u/Law.dic and
    // Old.idx give /u/Law.idx. Files of one dictionary thus stay apart under the new name.
    return path.parent_path() / (NameBase(path.u16string()) + exportedName.extension().u16string());
}

} // namespace styles
