/*
 * Checks type libraries from loading, through registration, to the descriptions they hand out. The
 * sample library that this program carries is loaded by the program's own path, or built straight
 * from its description where no file matters. Registration is judged by reading the class store
 * back as a map from key path to default value, and by a counting store put in front of the real
 * one to see what was written. The remaining tests walk from a library to its types, their
 * members, and the types those refer to.
 */
#include "platform/base/SpecialFolders.h"
#include "platform/com/DescribedTypeLib.h"
#include "platform/com/StorageInterfaces.h"
#include "platform/com/TypeLibrary.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleCalculator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// This test program carries the sample library, as a server program carries its own.
COM_EXPORT_TYPE_LIBRARY(SampleLib::Library)

namespace {

class TypeLibraryTest : public ComTest {};

std::u16string ProgramPath() { return base::ProgramPath().u16string(); }

TEST_F(TypeLibraryTest, LoadsTheLibraryOfTheRunningProgram)
{
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(ProgramPath().c_str(), library.ReleaseAndGetAddressOf()), S_OK);
    TLIBATTR* attributes = nullptr;
    ASSERT_EQ(library->GetLibAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, LIBID_SampleLib);
    EXPECT_EQ(attributes->wMajorVerNum, 2);
    EXPECT_EQ(attributes->wMinorVerNum, 3);
    EXPECT_EQ(attributes->lcid, 0x411u);
    // The attributes are lent by the library and go back to it; the values needed are read before
    // that.
    library->ReleaseTLibAttr(attributes);
    com::Bstr name, help;
    // Index -1 asks for the documentation of the library itself instead of one of its types. The
    // null arguments are results that are not wanted.
    library->GetDocumentation(-1, name.ReleaseAndGetAddressOf(), help.ReleaseAndGetAddressOf(), nullptr, nullptr);
    EXPECT_EQ(name, u"SampleLib");
    EXPECT_EQ(help, u"The sample library");
}

TEST_F(TypeLibraryTest, FallsBackToTheTlbBesideAModuleThatCannotBeLoaded)
{
    // A path whose module does not exist, but whose ".tlb" does.
    std::filesystem::path module(SAMPLE_SIDECAR_PATH);
    // Only the extension changes, so the path names a module next to the ".tlb" with the same
    // stem; loading has to get from the one to the other.
    module.replace_extension(".so");
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(module.u16string().c_str(), library.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITypeInfo> info;
    // Finding a known interface proves that the sidecar's content was read, not merely that some
    // library was returned.
    EXPECT_EQ(library->GetTypeInfoOfGuid(IID_ISampleCalculator, info.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(LoadTypeLib(u"/nonexistent/module", library.ReleaseAndGetAddressOf()), TYPE_E_CANTLOADLIBRARY);
}

// Every key below `root`, as "path" -> default value.
std::map<std::u16string, std::u16string> KeysBelow(const std::u16string& root)
{
    // Goes down recursively and gives full paths. The root itself is not in the map, and a key
    // without a default value appears with an empty text, so it can still be told from a missing
    // key.
    std::map<std::u16string, std::u16string> keys;
    com::ClassStore& store = com::CurrentClassStore();
    for (const std::u16string& name : store.SubKeys(root)) {
        const std::u16string path = root + u"\\" + name;
        keys[path] = store.ReadValue(path, u"").value_or(u"");
        // Paths found below different subkeys differ in their prefix, so the merge loses no entry.
        keys.merge(KeysBelow(path));
    }
    return keys;
}

// The registration is checked key by key and through LoadRegTypeLib, then undone. The emptiness
// checks at the end need a store that held nothing else under these two roots at the start.
TEST_F(TypeLibraryTest, RegisteredThenUnregisteredLeavesItsKeysThenNothing)
{
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(ProgramPath().c_str(), library.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_EQ(RegisterTypeLib(library.Get(), ProgramPath().c_str(), u"/help"), S_OK);

    const std::u16string version = u"TypeLib\\" + com::FormatGuid(LIBID_SampleLib) + u"\\2.3";
    const auto typeLibKeys = KeysBelow(u"TypeLib");
    // A missing key makes at() throw, which fails the test just as a wrong value does.
    EXPECT_EQ(typeLibKeys.at(version), u"The sample library");
    // The language is a key of its own, written in hexadecimal without a prefix: 0x411 becomes
    // "411". Below it the platform key holds the path of the file.
    EXPECT_EQ(typeLibKeys.at(version + u"\\411\\linux"), ProgramPath());
    EXPECT_EQ(typeLibKeys.at(version + u"\\HELPDIR"), u"/help");
    const auto interfaceKeys = KeysBelow(u"Interface");
    const std::u16string calculator = u"Interface\\" + com::FormatGuid(IID_ISampleCalculator);
    EXPECT_EQ(interfaceKeys.at(calculator), u"ISampleCalculator");
    EXPECT_EQ(interfaceKeys.at(calculator + u"\\TypeLib"), com::FormatGuid(LIBID_SampleLib));
    EXPECT_EQ(interfaceKeys.count(u"Interface\\" + com::FormatGuid(IID_ISampleCounter)), 1u)
        << "an IUnknown-derived automation interface is registered";
    // Not part of the library, so registering must not leave a key for it.
    EXPECT_EQ(interfaceKeys.count(u"Interface\\" + com::FormatGuid(IID_ISampleLocal)), 0u);

    com::ComPtr<ITypeLib> registered;
    // The version asked is a minimum within the same major number: 2.0 is met by the registered
    // 2.3, while 2.4 is too new and 3.0 is another major version. Language 0 also finds the
    // library registered for 0x411.
    EXPECT_EQ(LoadRegTypeLib(LIBID_SampleLib, 2, 0, 0, registered.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(LoadRegTypeLib(LIBID_SampleLib, 2, 4, 0, registered.ReleaseAndGetAddressOf()), TYPE_E_LIBNOTREGISTERED);
    EXPECT_EQ(LoadRegTypeLib(LIBID_SampleLib, 3, 0, 0, registered.ReleaseAndGetAddressOf()), TYPE_E_LIBNOTREGISTERED);

    // Unregistering names the exact version and language, 2.3 and 0x411, unlike the loading above,
    // which accepts a lower minor version.
    ASSERT_EQ(UnRegisterTypeLib(LIBID_SampleLib, 2, 3, 0x411, SYS_WIN64), S_OK);
    EXPECT_TRUE(KeysBelow(u"TypeLib").empty());
    EXPECT_TRUE(KeysBelow(u"Interface").empty());
    EXPECT_EQ(LoadRegTypeLib(LIBID_SampleLib, 2, 3, 0, registered.ReleaseAndGetAddressOf()), TYPE_E_LIBNOTREGISTERED);
}

// A store that passes everything to the one it replaced and counts the writes.
class WriteCountingStore : public com::ClassStore {
public:
    // Only a reference is kept: the store passed in has to outlive this one, which
    // CountedRegistration sees to.
    explicit WriteCountingStore(com::ClassStore& inner) : inner_(inner) {}
    // Counts calls of WriteValue alone; creating or deleting keys leaves it unchanged.
    int writes = 0;

    std::optional<std::u16string> ReadValue(std::u16string_view key, std::u16string_view name) const override
    {
        return inner_.ReadValue(key, name);
    }
    void WriteValue(std::u16string_view key, std::u16string_view name, std::u16string_view data) override
    {
        ++writes;
        inner_.WriteValue(key, name, data);
    }
    void CreateKey(std::u16string_view key) override { inner_.CreateKey(key); }
    bool KeyExists(std::u16string_view key) const override { return inner_.KeyExists(key); }
    bool DeleteTree(std::u16string_view key) override { return inner_.DeleteTree(key); }
    std::vector<std::u16string> SubKeys(std::u16string_view key) const override { return inner_.SubKeys(key); }

private:
    com::ClassStore& inner_;
};

// Puts a counting store in front of the store in use for the test's length.
class CountedRegistration {
public:
    CountedRegistration()
    {
        // The wrapper refers to the current store, which is then displaced by it. The displaced
        // store is kept in previous_, so that reference stays valid.
        auto counting = std::make_unique<WriteCountingStore>(com::CurrentClassStore());
        // The plain pointer is taken before the move, as the counter could not be reached through
        // the unique_ptr afterwards.
        store_ = counting.get();
        previous_ = com::ReplaceClassStore(std::move(counting));
    }
    // Puts the earlier store back. The counting store comes out as the result and is destroyed in
    // this statement, so its count can be read only while this object lives.
    ~CountedRegistration() { com::ReplaceClassStore(std::move(previous_)); }
    int Writes() const { return store_->writes; }

private:
    WriteCountingStore* store_ = nullptr;
    std::unique_ptr<com::ClassStore> previous_;
};

TEST_F(TypeLibraryTest, RegisteringAgainWritesOnlyWhatChanged)
{
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(LoadTypeLib(ProgramPath().c_str(), library.ReleaseAndGetAddressOf()), S_OK);
    // Lives to the end of the test, so each registration below and the write made by hand pass
    // through the counter.
    const CountedRegistration counted;
    ASSERT_EQ(RegisterTypeLib(library.Get(), ProgramPath().c_str(), u"/help"), S_OK);
    const int first = counted.Writes();
    const auto keys = KeysBelow(u"TypeLib");
    const auto interfaces = KeysBelow(u"Interface");
    // Makes sure that the first registration really wrote something; otherwise the equal counts
    // below would prove nothing.
    EXPECT_GT(first, 4);

    ASSERT_EQ(RegisterTypeLib(library.Get(), ProgramPath().c_str(), u"/help"), S_OK);
    EXPECT_EQ(counted.Writes(), first) << "a registration already in place is left as it is";
    EXPECT_EQ(KeysBelow(u"TypeLib"), keys);
    EXPECT_EQ(KeysBelow(u"Interface"), interfaces);

    // Another help folder and one interface's name changed by hand: just those two are written.
    const std::u16string calculator = u"Interface\\" + com::FormatGuid(IID_ISampleCalculator);
    // This write goes through the counting store as well, which is why the count to compare with
    // is taken after it.
    com::CurrentClassStore().WriteValue(calculator, u"", u"stale");
    const int beforeChanges = counted.Writes();
    ASSERT_EQ(RegisterTypeLib(library.Get(), ProgramPath().c_str(), u"/other-help"), S_OK);
    // One write for the new help folder and one to put the interface's name back; the values that
    // still match are not written again.
    EXPECT_EQ(counted.Writes(), beforeChanges + 2);
    const std::u16string version = u"TypeLib\\" + com::FormatGuid(LIBID_SampleLib) + u"\\2.3";
    EXPECT_EQ(KeysBelow(u"TypeLib").at(version + u"\\HELPDIR"), u"/other-help");
    EXPECT_EQ(KeysBelow(u"Interface").at(calculator), u"ISampleCalculator");
}

// The marshaller sizes a structure passed by pointer by its description.
TEST_F(TypeLibraryTest, StructureDescriptionsMeasureTheirStructures)
{
    const com::StructDescription& described = com::described::STATSTG;
    EXPECT_EQ(described.size, sizeof(STATSTG));
    // An assertion that stops the test, since index 10 below is valid only with 11 fields.
    ASSERT_EQ(described.count, 11);
    // The last field is the telling one: its offset is right only if the layout described agrees
    // with the compiler's up to there.
    EXPECT_EQ(described.fields[10].offset, offsetof(STATSTG, reserved));
}

TEST_F(TypeLibraryTest, LibraryListsItsTypesWithTheirKinds)
{
    com::ComPtr<ITypeLib> library;
    // Built straight from the description in memory, so neither a file nor the registry plays a
    // part here.
    ASSERT_EQ(com::CreateTypeLib(SampleLib::Library, library.ReleaseAndGetAddressOf()), S_OK);
    std::map<std::u16string, TYPEKIND> kinds;
    for (UINT i = 0; i < library->GetTypeInfoCount(); ++i) {
        com::Bstr name;
        TYPEKIND kind{};
        library->GetDocumentation(static_cast<INT>(i), name.ReleaseAndGetAddressOf(), nullptr, nullptr, nullptr);
        library->GetTypeInfoType(i, &kind);
        kinds[name.String()] = kind;
    }
    // A dual interface is listed by its dispatch view. Its virtual-table view is reached through a
    // reference, as TypeInformationResolvesBaseAndReferencedTypes does.
    EXPECT_EQ(kinds.at(u"ISampleCalculator"), TKIND_DISPATCH);
    EXPECT_EQ(kinds.at(u"ISampleBase"), TKIND_DISPATCH) << "an imported base is listed too";
    EXPECT_EQ(kinds.at(u"ISampleCounter"), TKIND_INTERFACE);
    EXPECT_EQ(kinds.at(u"DSampleEvents"), TKIND_DISPATCH);
    EXPECT_EQ(kinds.at(u"SampleColour"), TKIND_ENUM);
    EXPECT_EQ(kinds.at(u"SampleCount"), TKIND_ALIAS);
    EXPECT_EQ(kinds.at(u"SampleCalculator"), TKIND_COCLASS);
    EXPECT_EQ(kinds.count(u"ISampleLocal"), 0u) << "listed nowhere in the library";
}

TEST_F(TypeLibraryTest, TypeInformationListsMembersWithDispidsAndHelp)
{
    com::ComPtr<SampleCalculator> object = SampleCalculator::Create();
    com::ComPtr<ITypeInfo> info;
    ASSERT_EQ(static_cast<ISampleCalculator*>(object.Get())->GetTypeInfo(0, 0, info.ReleaseAndGetAddressOf()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->typekind, TKIND_DISPATCH);
    EXPECT_EQ(attributes->guid, IID_ISampleCalculator);
    std::map<std::u16string, std::pair<MEMBERID, INVOKEKIND>> members;
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(info->GetFuncDesc(i, &function), S_OK);
        com::Bstr name;
        info->GetDocumentation(function->memid, name.ReleaseAndGetAddressOf(), nullptr, nullptr, nullptr);
        // The get and the put of a property share one name and one member id; the suffix keeps the
        // put from replacing the get in the map.
        members[name.String() + (function->invkind == INVOKE_PROPERTYPUT ? u" put" : u"")] = {function->memid,
                                                                                             function->invkind};
        // Each description is returned before the next is fetched; the id and the kind have been
        // copied into the map by then.
        info->ReleaseFuncDesc(function);
    }
    info->ReleaseTypeAttr(attributes);
    EXPECT_EQ(members.at(u"Name").first, 1) << "the base's members come first in the dispatch view";
    EXPECT_EQ(members.at(u"Add").first, 10);
    EXPECT_EQ(members.at(u"Item put").second, INVOKE_PROPERTYPUT);
    EXPECT_EQ(members.at(u"Automatic").first, 0x60030010);

    com::Bstr name, help;
    // MEMBERID_NIL asks for the documentation of the type itself, not of a member.
    info->GetDocumentation(MEMBERID_NIL, name.ReleaseAndGetAddressOf(), help.ReleaseAndGetAddressOf(), nullptr,
                           nullptr);
    EXPECT_EQ(name, u"ISampleCalculator");
    EXPECT_EQ(help, u"サンプルの計算機");

    BSTR names[4] = {};
    UINT count = 0;
    // The first name is the method's own and the parameters follow in order, so names[3] is the
    // third parameter. The caller owns the strings and frees each one.
    ASSERT_EQ(info->GetNames(12, names, 4, &count), S_OK);
    ASSERT_EQ(count, 4u) << "Concat and its three parameters, its [retval] not among them";
    EXPECT_EQ(std::u16string(names[3]), u"separator");
    for (UINT i = 0; i < count; ++i)
        SysFreeString(names[i]);
}

TEST_F(TypeLibraryTest, TypeInformationResolvesBaseAndReferencedTypes)
{
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(com::CreateTypeLib(SampleLib::Library, library.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITypeInfo> dispatchView, virtualTable, base;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_ISampleCalculator, dispatchView.ReleaseAndGetAddressOf()), S_OK);
    HREFTYPE reference = 0;
    // On the dispatch view of a dual interface, index -1 stands for its other half, the
    // virtual-table view, rather than for a base.
    ASSERT_EQ(dispatchView->GetRefTypeOfImplType(static_cast<UINT>(-1), &reference), S_OK);
    ASSERT_EQ(dispatchView->GetRefTypeInfo(reference, virtualTable.ReleaseAndGetAddressOf()), S_OK);
    TYPEATTR* attributes = nullptr;
    virtualTable->GetTypeAttr(&attributes);
    EXPECT_EQ(attributes->typekind, TKIND_INTERFACE);
    EXPECT_EQ(attributes->cFuncs, 17) << "only its own members";
    virtualTable->ReleaseTypeAttr(attributes);
    // Index 0 is the interface it derives from. The handle has meaning only to the type
    // information that gave it, so the same object resolves it.
    ASSERT_EQ(virtualTable->GetRefTypeOfImplType(0, &reference), S_OK);
    ASSERT_EQ(virtualTable->GetRefTypeInfo(reference, base.ReleaseAndGetAddressOf()), S_OK);
    com::Bstr name;
    base->GetDocumentation(MEMBERID_NIL, name.ReleaseAndGetAddressOf(), nullptr, nullptr, nullptr);
    EXPECT_EQ(name, u"ISampleBase");

    FUNCDESC* paint = nullptr;
    // The loop needs no upper bound: past the last function GetFuncDesc fails, and the assertion
    // then ends the test.
    for (UINT i = 0; paint == nullptr; ++i) {
        FUNCDESC* function = nullptr;
        ASSERT_EQ(virtualTable->GetFuncDesc(i, &function), S_OK);
        if (function->memid == 18)
            paint = function;
    }
    ASSERT_EQ(paint->cParams, 2);
    // VT_USERDEFINED says only that the type is described elsewhere; hreftype beside it leads to
    // the enumeration, resolved below.
    EXPECT_EQ(paint->lprgelemdescParam[0].tdesc.vt, VT_USERDEFINED);
    EXPECT_EQ(paint->lprgelemdescParam[1].tdesc.vt, VT_PTR);
    com::ComPtr<ITypeInfo> colour;
    ASSERT_EQ(virtualTable->GetRefTypeInfo(paint->lprgelemdescParam[0].tdesc.hreftype, colour.ReleaseAndGetAddressOf()),
              S_OK);
    VARDESC* blue = nullptr;
    // Index 2 is the third constant. An enumeration's values are held as constants, so the number
    // is read through lpvarValue.
    ASSERT_EQ(colour->GetVarDesc(2, &blue), S_OK);
    EXPECT_EQ(blue->lpvarValue->lVal, eSampleColour_Blue);
}

} // namespace
