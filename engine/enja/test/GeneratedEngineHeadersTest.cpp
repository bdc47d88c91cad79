// The engine's and the locator's generated headers together in one translation unit,
// and their dispatch tables as late-bound callers see them.
#include "engine/enja/MizuEJTranslationEngineLib.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"

#include "platform/com/ComObject.h"
#include "platform/com/DescribedTypeLib.h"
#include "platform/com/test/ComTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds its strings by value and does not change them after construction, so a count from
// GetStringCount stays right for later GetString calls; valid indexes run from 0 to count - 1.
class StringContext final
    : public com::ComObject<StringContext, ITranslationContext, IStringArrayTranslationContext> {
public:
    explicit StringContext(std::vector<std::u16string> strings) : strings_(std::move(strings)) {}
    IStringArrayTranslationContext_METHODS

private:
    std::vector<std::u16string> strings_;
};

HRESULT StringContext::GetStringCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<UINT>(strings_.size());
    return S_OK;
}

HRESULT StringContext::GetString(UINT idx, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    if (idx >= strings_.size())
        return E_INVALIDARG;
    // By COM convention the string written here belongs to the caller, who frees it.
    return com::Bstr(strings_[idx]).CopyTo(value);
}

TEST(GeneratedEngineHeaders, StringArrayContextAnswersItsAutomaticDispids)
{
    com::ComPtr<StringContext> context = StringContext::Create(std::vector<std::u16string>{u"first", u"second"});
    IDispatch* face = static_cast<IStringArrayTranslationContext*>(context.Get());
    // Automatic ids count up in declaration order, here with low words 0 and 1, so reordering the
    // interface's methods would change what a late-bound caller reaches.
    EXPECT_EQ(IdOf(face, u"GetStringCount"), static_cast<DISPID>(0x60020000));
    EXPECT_EQ(IdOf(face, u"GetString"), static_cast<DISPID>(0x60020001));
    CallResult count, second;
    CallByName(face, u"GetStringCount", DISPATCH_METHOD, {}, count);
    EXPECT_EQ(count.value.vt, VT_UINT);
    EXPECT_EQ(count.value.uintVal, 2u);
    // The index goes in as an I4 while the method takes a UINT, so the call also covers the
    // conversion. Counting from 0, index 1 gives the second string.
    CallByName(face, u"GetString", DISPATCH_METHOD, {I4(1)}, second);
    EXPECT_EQ(TextOf(second.value), u"second");
}

// A browsing manager's look-up face: IDictionaryBrowsing's two properties come first.
class LookupFace final : public com::ComObject<LookupFace, IDictionaryBrowsing_Lookup, IDictionaryBrowsing_Learning> {
public:
    // Both faces derive from IDictionaryBrowsing, so the object contains that interface twice; its
    // two properties are declared once here, and that one implementation overrides both copies.
    IDictionaryBrowsing_METHODS
    IDictionaryBrowsing_Lookup_METHODS
    IDictionaryBrowsing_Learning_METHODS
};

HRESULT LookupFace::get_TranslationPreferencesObject(IDispatch** transPrefs)
{
    *transPrefs = nullptr;
    return S_OK;
}
HRESULT LookupFace::get_DictionaryBrowsingSchema(IDispatch** schema)
{
    *schema = static_cast<IDictionaryBrowsing_Lookup*>(this);
    // The pointer handed out carries its own reference, which the receiver releases. Without
    // AddRef that release would take away a reference belonging to the test's ComPtr.
    AddRef();
    return S_OK;
}
HRESULT LookupFace::get_SupportedLookupOns(VARIANT*) { return E_NOTIMPL; }
HRESULT LookupFace::get_SupportedLookupModes(VARIANT*) { return E_NOTIMPL; }
HRESULT LookupFace::get_SupportedLookupPOSes(VARIANT*) { return E_NOTIMPL; }
HRESULT LookupFace::Lookup(BSTR, BSTR, BSTR, BSTR, IDispatch*) { return E_NOTIMPL; }
HRESULT LookupFace::get_ResetAllWeightsAvailable(BSTR, LONG* available)
{
    *available = 1;
    return S_OK;
}
HRESULT LookupFace::ResetAllWeights(BSTR) { return S_OK; }

TEST(GeneratedEngineHeaders, BrowsingCompanionAnswersTheBrowsingProperties)
{
    com::ComPtr<LookupFace> object = LookupFace::Create();
    // A direct cast to IDispatch would be ambiguous, as each face brings its own, so each is
    // reached through its interface. Both must answer the same ids and return the schema.
    for (IDispatch* face : {static_cast<IDispatch*>(static_cast<IDictionaryBrowsing_Lookup*>(object.Get())),
                            static_cast<IDispatch*>(static_cast<IDictionaryBrowsing_Learning*>(object.Get()))}) {
        EXPECT_EQ(IdOf(face, u"TranslationPreferencesObject"), 101);
        EXPECT_EQ(IdOf(face, u"DictionaryBrowsingSchema"), 102);
        CallResult schema;
        CallByName(face, u"DictionaryBrowsingSchema", DISPATCH_PROPERTYGET, {}, schema);
        ASSERT_EQ(schema.hr, S_OK);
        EXPECT_EQ(schema.value.vt, VT_DISPATCH);
    }
    IDispatch* learning = static_cast<IDictionaryBrowsing_Learning*>(object.Get());
    EXPECT_EQ(IdOf(learning, u"ResetAllWeightsAvailable"), 501);
    void* companion = nullptr;
    // The query goes in through the learning face, but the answer is the IDictionaryBrowsing
    // inside the look-up face: the object has two, and the query must settle on one.
    ASSERT_EQ(learning->QueryInterface(IID_IDictionaryBrowsing, &companion), S_OK);
    EXPECT_EQ(companion, static_cast<IDictionaryBrowsing*>(static_cast<IDictionaryBrowsing_Lookup*>(object.Get())))
        << "IDictionaryBrowsing is answered by the first face derived from it";
    // Gives back the reference that QueryInterface added.
    static_cast<IUnknown*>(companion)->Release();
}

TEST(GeneratedEngineHeaders, LocatorListsTheEnginesSpecificationAndItsNamesIgnoreCase)
{
    com::ComPtr<ITypeLib> library;
    ASSERT_EQ(com::CreateTypeLib(TranslationEngineLocatorLib::Library, library.ReleaseAndGetAddressOf()), S_OK);
    com::ComPtr<ITypeInfo> specification;
    ASSERT_EQ(library->GetTypeInfoOfGuid(IID_ITranslationEngineSpecification, specification.ReleaseAndGetAddressOf()),
              S_OK);
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"fullName")};
    MEMBERID id = 0;
    ASSERT_EQ(specification->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 101);
    names[0] = const_cast<LPOLESTR>(u"versionIndependentFullName");
    ASSERT_EQ(specification->GetIDsOfNames(names, 1, &id), S_OK);
    EXPECT_EQ(id, 102);
    EXPECT_EQ(TranslationEngineLocatorLib::CLSID_BogusHackToAssureInterfacesInTypeLib,
              (CLSID{0x4A47A51C, 0x0BC4, 0x45A3, {0x96, 0x25, 0x84, 0x16, 0xE7, 0xDB, 0x61, 0xDB}}));
    // Both generated headers declare this name; their namespaces keep them apart in one
    // translation unit, and the values have to differ too.
    EXPECT_NE(MizuEJTranslationEngineLib::CLSID_BogusHackToAssureInterfacesInTypeLib,
              TranslationEngineLocatorLib::CLSID_BogusHackToAssureInterfacesInTypeLib);
}

TEST(GeneratedEngineHeaders, EngineLibraryCarriesItsAttributesAndJapaneseHelp)
{
    const com::TypeLibraryDescription& library = MizuEJTranslationEngineLib::Library;
    EXPECT_EQ(*library.libid, LIBID_MizuEJTranslationEngineLib);
    EXPECT_EQ(library.majorVersion, 7);
    EXPECT_EQ(library.minorVersion, 0);
    EXPECT_EQ(library.lcid, 1033u);
    const com::InterfaceDescription& tma = ITMAEditing::Description;
    EXPECT_EQ(std::u16string(tma.members[0].helpString), u"エラーメッセージの取得");
    // A dispatch interface's own methods start at slot 7, after three of IUnknown and four of
    // IDispatch. An interface derived from one with 31 members therefore starts at 38.
    EXPECT_EQ(ITMAEditing::Description.firstSlot, 7);
    EXPECT_EQ(IDictionaryLookupResultEntry_UDEntry_EJ::Description.firstSlot, 7 + 31)
        << "its members follow the 31 of IDictionaryLookupResultEntry_UDEntry";
    bool listsWatcher = false, listsContext = false;
    for (USHORT i = 0; i < library.entryCount; ++i) {
        // Entries are matched by the address of the description, not by name or id, so this relies
        // on one Description object per interface across the program.
        listsWatcher |= library.entries[i].interface == &IDictionaryChangeWatcher::Description;
        listsContext |= library.entries[i].interface == &IStringArrayTranslationContext::Description;
    }
    EXPECT_FALSE(listsWatcher) << "declared for the engine's use, listed by no library of the engine";
    EXPECT_TRUE(listsContext);
}

} // namespace
