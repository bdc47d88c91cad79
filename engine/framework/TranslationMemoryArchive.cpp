/*
 * Holds the process's one archive pointer and opens dictionaries through it. An archive has to be
 * installed before the first open; every dictionary made here gets the same shared helper, which
 * reports a failed rebuild by throwing.
 */
#include "engine/framework/TranslationMemoryArchive.h"

#include <atomic>
#include <stdexcept>

namespace framework {

namespace {

// Not owned: nothing here deletes the archive, so it must stay alive for as long as it is
// installed.
std::atomic<TBE_Archive*> installedArchive{nullptr};

// The option of every archive a translation opens, passed on to the repair notice.
constexpr int kDictionaryOpenOption = 1;

} // namespace

int MortarTBEFile_Helper::Ask(int, std::u16string_view, std::u16string_view) { return 1; }

void MortarTBEFile_Helper::NoteRepair(TBE_File&, const std::filesystem::path&, int) {}

void MortarTBEFile_Helper::Rebuild(TBE_File& file, const std::filesystem::path& path)
{
    if (!file.Rebuild(1))
        throw TBEFileRebuildErrorException(path);
}

MortarTBEFile_Helper& TheMortarTBEFile_Helper()
{
    static MortarTBEFile_Helper helper;
    return helper;
}

void InstallTBE_Archive(TBE_Archive* archive) { installedArchive.store(archive); }

TBE_Archive* InstalledTBE_Archive() { return installedArchive.load(); }

TBEDictionaryHandle OpenTBEDictionary(const std::filesystem::path& path, int id)
{
    TBE_Archive* archive = InstalledTBE_Archive();
    if (archive == nullptr)
        throw std::logic_error("no translation-memory archive is installed in this process");
    // The shared handle owns the dictionary before Open runs, so a throwing Open destroys it on
    // the way out.
    TBEDictionaryHandle dictionary = archive->NewDictionary(TheMortarTBEFile_Helper());
    dictionary->SetId(id);
    dictionary->Open(path, true, kDictionaryOpenOption);
    return dictionary;
}

} // namespace framework
