/*
 * Carries out an export in a fixed order: choose the folder and clear it if needed, write the
 * style file, collect the user files the style names, then copy them. Clearing comes first because
 * it deletes by name and would otherwise take the new files with it. The same collection that
 * finds the files to copy also finds, from an old style file, the names to delete. Questions,
 * alerts and the copying itself go through the owner, and a step that returns false ends the
 * export.
 */
#include "styles/StyleExporter.h"

#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/StyleTemplateFile.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/storage/CompoundFile.h"
#include "platform/text/Conversion.h"
#include "styles/StyleFileCollection.h"
#include "styles/StyleFileNames.h"
#include "styles/StyleMap.h"

#include <algorithm>

namespace styles {

namespace {

// Widens character by character, which is right for ASCII only; the style file names are passed
// through it.
std::u16string Utf16(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The files that would be copied again: each target once, in order.
std::vector<FileCopy> CopiesInto(const std::filesystem::path& folder, const std::vector<StyleFile>& files)
{
    std::vector<FileCopy> copies;
    for (const StyleFile& file : files) {
        FileCopy copy{file.path, folder / file.path.filename()};
        // Files from different folders can share a name: a/x.dat and b/x.dat would both go to
        // x.dat in the export folder, so only the first is kept.
        const bool listed = std::any_of(copies.begin(), copies.end(),
                                        [&](const FileCopy& earlier) { return earlier.target == copy.target; });
        if (!listed)
            copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace

// The owner is held by reference and must outlive the exporter.
StyleExporter::StyleExporter(Owner& owner, IDispatch* engine, std::string pair, std::string styleName,
                             IDispatch* preferences, int languageIndex)
    : owner_(owner), engine_(engine), pair_(std::move(pair)), styleName_(std::move(styleName)),
      preferences_(preferences), languageIndex_(languageIndex)
{
}

std::filesystem::path& StyleExporter::LastStyleFolder()
{
    // One folder for the whole process, shared by all exporters and returned by reference so that
    // callers can assign it.
    static std::filesystem::path folder;
    return folder;
}

const char16_t* StyleExporter::Text(const char16_t* english, const char16_t* japanese) const
{
    return languageIndex_ == 0 ? english : japanese;
}

bool StyleExporter::Export()
{
    std::filesystem::path folder;
    if (!SelectExportFolder(folder))
        return false;
    // Remembered before anything is written, so a failed save or an aborted copy still leaves it
    // as the last folder.
    LastStyleFolder() = folder;
    const std::filesystem::path styleFile = folder / StyleFileName(pair_);
    if (!SaveStyleFile(styleFile))
        return false;
    const std::vector<FileCopy> copies =
        CopiesInto(folder, CollectStyleFiles(pair_, engine_.Get(), preferences_.Get(), {true, false}));
    // A style that names no existing user files is exported completely by its style file alone.
    if (copies.empty())
        return true;
    const CopyOutcome outcome = owner_.CopyFiles(copies);
    if (outcome.aborted) {
        std::vector<std::filesystem::path> written = outcome.written;
        // The copy knows nothing of the style file written before it, so it is added here for an
        // abort to take back both. A copy that fails without an abort deletes nothing.
        written.push_back(styleFile);
        DeleteFiles(written);
    }
    return outcome.Succeeded();
}

bool StyleExporter::SelectExportFolder(std::filesystem::path& folder)
{
    const std::u16string title =
        languageIndex_ == 0
            ? std::u16string(u"Select Folder")
            : u"翻訳スタイル[" + text::ToUtf16(StyleDisplayName(styleName_, languageIndex_), 932) +
                  u"]のエクスポート先フォルダを選択してください。";
    // Answering No opens the chooser again, and only cancelling it leaves with false. After Yes
    // the result of the clearing is final.
    for (;;) {
        folder = owner_.BrowseForFolder(title);
        if (folder.empty())
            return false;
        if (ExportedStyleFiles(folder).empty())
            return true;
        if (owner_.AskOverwrite(Text(u"Overwrite ?", u"既に保存されているデータがあります。続行しますか？\r\n"
                                                     u"続行するとフォルダ内の翻訳スタイルのデータが削除されます。"
                                                     u"よろしいですか？")))
            return ClearStyleFolder(folder);
    }
}

std::vector<std::filesystem::path> StyleExporter::ExportedStyleFiles(const std::filesystem::path& folder) const
{
    std::vector<std::u16string> names;
    for (const char* pair : kExportPairs)
        names.push_back(Utf16(StyleFileName(pair)));
    std::vector<std::filesystem::path> found = FilesNamedInFolder(folder, names);
    // A folder under a style file's name is in the way too.
    for (const std::u16string& name : names) {
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // present. A status that cannot be read counts as absent.
        if (std::filesystem::exists(std::filesystem::symlink_status(folder / name, error)) &&
            std::find(found.begin(), found.end(), folder / name) == found.end())
            found.push_back(folder / name);
    }
    return found;
}

bool StyleExporter::ClearStyleFolder(const std::filesystem::path& folder)
{
    // Everything is gathered before anything is deleted, because the names can be read only while
    // the style files still exist.
    std::vector<std::filesystem::path> doomed;
    for (const char* pair : kExportPairs) {
        const std::vector<std::filesystem::path> styleFiles =
            FilesNamedInFolder(folder, {Utf16(StyleFileName(pair))});
        for (const std::filesystem::path& styleFile : styleFiles) {
            const std::vector<std::filesystem::path> named = FilesNamedInFolder(folder, NamesOfStyleFile(styleFile, pair));
            doomed.insert(doomed.end(), named.begin(), named.end());
            doomed.push_back(styleFile);
        }
    }
    return DeleteFiles(doomed);
}

// The file names of the files an exported style names, as its pair's engine places them.
std::vector<std::u16string> StyleExporter::NamesOfStyleFile(const std::filesystem::path& styleFile,
                                                           const std::string& pair)
{
    try {
        // The folder may hold the other pair's style, whose files only that pair's engine can
        // place.
        const com::ComPtr<IDispatch> engine = pair == pair_ ? engine_ : owner_.EngineOfPair(pair);
        if (!engine)
            return {};
        const com::ComPtr<IDispatch> loaded =
            client::LoadStylePreferencesFromFile(styleFile, client::GetEngineDefaultPreferences(engine.Get()).Get(), false);
        std::vector<std::u16string> names;
        // Files missing from the engine's own folders are listed too: the original may be gone
        // while its exported copy is still here. Only the file name is used, to be looked for in
        // the export folder. Technical dictionaries are left out, as they are in Export.
        for (const StyleFile& file : CollectStyleFiles(pair, engine.Get(), loaded.Get(), {false, false}))
            names.push_back(file.path.filename().u16string());
        return names;
    } catch (...) {
        // An engine out of reach names nothing; its files stay.
        return {};
    }
}

bool StyleExporter::SaveStyleFile(const std::filesystem::path& path)
{
    if (WriteStyleFile(path))
        return true;
    owner_.ShowSaveError(Text(u"Save Style File Error", u"翻訳スタイルファイルの保存に失敗しました。"));
    return false;
}

bool StyleExporter::WriteStyleFile(const std::filesystem::path& path) const
{
    // Without preferences the write fails, and SaveStyleFile then shows the save error.
    if (!preferences_)
        return false;
    constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    const std::u16string name = path.u16string();
    com::ComPtr<IStorage> storage;
    bool created = false;
    if (FAILED(StgOpenStorage(name.c_str(), nullptr, kMode, nullptr, 0, storage.ReleaseAndGetAddressOf()))) {
        // The mode has no STGM_CREATE, so this call fails when a file is already at the path. A
        // file that could not be opened as a compound file is therefore left as it is.
        if (FAILED(StgCreateDocfile(name.c_str(), kMode, 0, storage.ReleaseAndGetAddressOf())))
            return false;
        created = true;
    }
    com::ComPtr<IPersistStorage> persist;
    if (FAILED(preferences_->QueryInterface(IID_IPersistStorage, persist.ReleaseAndGetVoidAddress())))
        return false;
    // InitNew is only for a storage just made. In the Save below, FALSE says that the storage is
    // not the one the object was loaded from, so it writes itself whole and not just its changes.
    if (created && FAILED(persist->InitNew(storage.Get())))
        return false;
    // The commit writes the file, so that a folder that cannot take it fails here.
    return SUCCEEDED(persist->Save(storage.Get(), FALSE)) && SUCCEEDED(persist->SaveCompleted(storage.Get())) &&
           SUCCEEDED(storage->Commit(STGC_DEFAULT));
}

} // namespace styles
