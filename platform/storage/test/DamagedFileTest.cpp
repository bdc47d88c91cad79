// Damaged compound files are refused with a result code and a message that says what is
// wrong; no damage makes the reader run past the end of the file or round a loop.
#include "platform/storage/CompoundFile.h"

#include "platform/base/test/TempFolder.h"
#include "platform/com/ErrorInfo.h"
#include "platform/storage/test/CompoundFileLayout.h"
#include "platform/storage/test/StorageTestSupport.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Layout = CompoundFileLayout;

// Damages a sound compound file in one known way per case and checks that opening it fails with
// the expected code and wording. Each row of kDamages alters a Layout of the fixture's bytes; the
// parameterised test writes the result with OpenBytes, compares the code and looks for `message`
// in ErrorDescription, which must be read after the failed open. Two further tests cut the fixture
// at many lengths and open it untouched, the latter showing that the refusals come from the
// damage.
struct Damage {
    const char* name;
    std::function<void(Layout&)> apply;
    HRESULT expected;
    const char* message; // a part of the error's description
};

// The sectors of a stream of the independent fixture.
std::vector<DWORD> StreamChain(const Layout& file, std::u16string_view name)
{
    // The directory entry gives the first sector, and the table is followed from there, so a row
    // must ask for the chain before it alters that table.
    return file.Chain(file.U32(file.EntryOffset(name) + Layout::kStart));
}

// Rows rely on where the fixture keeps its streams: Large and Leaf are big enough for sectors of
// their own, while Inner lies in the mini stream. A row's name becomes part of a test name, so it
// must be unique and made of letters and digits.
const Damage kDamages[] = {
    {"NotACompoundFile", [](Layout& file) { file = Layout("just some text, not a compound file at all"); },
     STG_E_FILEALREADYEXISTS, "not a compound file"},
    {"EmptyFile", [](Layout& file) { file = Layout(""); }, STG_E_FILEALREADYEXISTS, "not a compound file"},
    {"CutInsideTheHeader", [](Layout& file) { file = Layout(file.Bytes().substr(0, 300)); }, STG_E_DOCFILECORRUPT,
     "ends inside its header"},
    {"CutInHalf", [](Layout& file) { file = Layout(file.Bytes().substr(0, file.Bytes().size() / 2)); },
     STG_E_DOCFILECORRUPT, "past the end of the file"},
    {"UnknownVersion", [](Layout& file) { file.SetU16(0x1A, 5); }, STG_E_INVALIDHEADER, "version 5"},
    {"UnusualSectorSize", [](Layout& file) { file.SetU16(0x1E, 10); }, STG_E_INVALIDHEADER, "sectors of 2^10"},
    {"TooManyTableExtensions", [](Layout& file) { file.SetU32(0x48, 0xFFFFFFFF); }, STG_E_DOCFILECORRUPT,
     "extension sectors"},
    {"TableSectorPastTheEnd", [](Layout& file) { file.SetU32(0x4C, 0x10000); }, STG_E_DOCFILECORRUPT,
     "lies past the end of the file"},
    {"TableEntryPastTheTable",
     [](Layout& file) { file.SetU32(file.FatEntryOffset(StreamChain(file, u"Large").front()), 0x00FFFFFF); },
     STG_E_DOCFILECORRUPT, "past the end of the table"},
    {"SectorChainLoopsOnItself",
     [](Layout& file) {
         // The shortest loop: the first sector's table entry names that same sector.
         const DWORD first = StreamChain(file, u"Large").front();
         file.SetU32(file.FatEntryOffset(first), first);
     },
     STG_E_DOCFILECORRUPT, "Large\" loops"},
    {"SectorChainLoopsBack",
     [](Layout& file) {
         // Here the loop closes only after the whole chain, since the last sector leads back to
         // the first instead of ending it.
         const std::vector<DWORD> chain = StreamChain(file, u"Large");
         file.SetU32(file.FatEntryOffset(chain.back()), chain.front());
     },
     STG_E_DOCFILECORRUPT, "Large\" loops"},
    {"SectorChainBroken",
     [](Layout& file) { file.SetU32(file.FatEntryOffset(StreamChain(file, u"Leaf").front()), 0xFFFFFFFF); },
     STG_E_DOCFILECORRUPT, "Leaf\" is broken"},
    {"StreamLongerThanItsSectors", [](Layout& file) { file.SetU32(file.EntryOffset(u"Large") + Layout::kSize, 40000); },
     STG_E_DOCFILECORRUPT, "Large\" is longer than its sectors"},
    {"MiniChainLoops",
     [](Layout& file) {
         // Inner's 70 bytes take two mini sectors of 64 bytes. They are expected side by side, so
         // first + 1 is the second one, and its entry is turned back to the first.
         const DWORD first = file.U32(file.EntryOffset(u"Inner") + Layout::kStart);
         file.SetU32(file.MiniFatEntryOffset(first + 1), first);
     },
     STG_E_DOCFILECORRUPT, "Inner\" loops"},
    {"MiniStreamLongerThanItsSectors", [](Layout& file) { file.SetU32(file.EntryOffset(0) + Layout::kSize, 64000); },
     STG_E_DOCFILECORRUPT, "mini stream is longer"},
    {"DirectoryLoopsBackToAnAncestor",
     [](Layout& file) { file.SetU32(file.EntryOffset(u"Leaf") + Layout::kRight, file.Entry(u"Folder")); },
     STG_E_DOCFILECORRUPT, "directory tree loops"},
    {"StorageContainsItself",
     [](Layout& file) { file.SetU32(file.EntryOffset(u"Deeper") + Layout::kChild, file.Entry(u"Deeper")); },
     STG_E_DOCFILECORRUPT, "directory tree loops"},
    {"DirectoryLinkPastItsEnd", [](Layout& file) { file.SetU32(file.EntryOffset(u"Leaf") + Layout::kLeft, 0x7FFF); },
     STG_E_DOCFILECORRUPT, "past the end of the directory"},
    {"RootWithSiblings", [](Layout& file) { file.SetU32(file.EntryOffset(0) + Layout::kLeft, 1); },
     STG_E_DOCFILECORRUPT, "root entry has siblings"},
    {"UnknownEntryType",
     [](Layout& file) {
         // The type is a single byte. Setting 16 or 32 bits would also change its neighbours, so
         // the byte is edited in a copy and the layout rebuilt from it.
         std::string bytes = file.Bytes();
         bytes[file.EntryOffset(u"Small") + Layout::kType] = 7;
         file = Layout(bytes);
     },
     STG_E_DOCFILECORRUPT, "unknown type 7"},
    {"NameWithoutItsEnd", [](Layout& file) { file.SetU16(file.EntryOffset(u"Small") + Layout::kNameLength, 66); },
     STG_E_DOCFILECORRUPT, "damaged name"},
};

// Gives an empty string when no error object is set, which then fails the search for the message.
std::u16string ErrorDescription()
{
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) != S_OK)
        return {};
    // GetDescription hands over a string that the caller must free, so it is copied first; null
    // counts as empty.
    BSTR description = nullptr;
    info->GetDescription(&description);
    std::u16string text = description == nullptr ? u"" : description;
    SysFreeString(description);
    return text;
}

// Each call overwrites the same file. That works in a loop because the storage, if one was opened,
// is released on return.
HRESULT OpenBytes(const TempFolder& folder, const std::string& bytes)
{
    const std::filesystem::path path = folder / "damaged.cfb";
    WriteWholeFile(path, bytes);
    com::ComPtr<IStorage> storage;
    const HRESULT hr =
        StgOpenStorage(Wide(path).c_str(), nullptr, kReadMode, nullptr, 0, storage.ReleaseAndGetAddressOf());
    // A failure must leave the pointer null and a success must set it; neither may come with the
    // other's result.
    EXPECT_EQ(FAILED(hr), storage == nullptr);
    return hr;
}

// GoogleTest finds this by its name and the parameter's namespace, and prints the case's name in
// place of raw bytes.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithItsReason)
{
    TempFolder folder;
    // The fixture is read afresh for each case, so damages never add up.
    Layout file(ReadWholeFile(INDEPENDENT_FIXTURE));
    GetParam().apply(file);
    EXPECT_EQ(OpenBytes(folder, file.Bytes()), GetParam().expected);
    EXPECT_NE(text::ToUtf8(ErrorDescription()).find(GetParam().message), std::string::npos) << ErrorDescription().size();
}

// The last argument names the cases after their rows, as in
// Damages/DamagedFileTest.IsRefusedWithItsReason/EmptyFile.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(DamagedFileCutsTest, EveryShortenedFileIsRefused)
{
    TempFolder folder;
    const std::string whole = ReadWholeFile(INDEPENDENT_FIXTURE);
    // 97 shares no factor with 512, so the cuts fall at shifting places: 485 lies inside the
    // 512-byte header, 582 is 70 bytes beyond it. The whole length is never tried.
    for (std::size_t size = 0; size < whole.size(); size += 97) {
        SCOPED_TRACE(size);
        // Any failure will do, as the code depends on the cut: an empty file is no compound file,
        // one of 300 bytes is a corrupt one.
        EXPECT_TRUE(FAILED(OpenBytes(folder, whole.substr(0, size))));
    }
}

TEST(DamagedFileCutsTest, TheUndamagedFixtureOpens)
{
    TempFolder folder;
    EXPECT_EQ(OpenBytes(folder, ReadWholeFile(INDEPENDENT_FIXTURE)), S_OK);
}

} // namespace
