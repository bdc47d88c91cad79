/*
 * Checks typed registry access through preference files, and the free functions that keep a COM
 * object's saved image in a registry value. Several tests plant data with raw registry calls and
 * read it through the tested classes, or write through the classes and look with raw calls, so
 * that a mistake shared by a reader and its writer would show. Building a TestPrefFile comes first
 * where the section key must exist, because its constructor creates the key chain. The second
 * fixture also holds that section open as the parent for functions that work on a named sub-key.
 */
#include "common/prefs/PrefFile.h"
#include "common/prefs/RegistryValues.h"

#include "TestPersistObject.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace client {
namespace {

using testing::TestPersistObject;

// The raw registry calls use this path, while TestPrefFile builds its own from kCompanyKeyName,
// "TestProgram" and "Section". Both must name the same key, so change them together.
constexpr const char* kSectionPath = "Software\\Quillmark_Corp\\KMaxV4\\TestProgram\\Section";

class TestPrefFile : public PrefFile {
public:
    // Setting the path already creates the key, so a test that needs the section only has to
    // construct this class.
    TestPrefFile() { SetKeyPath(kCompanyKeyName, "TestProgram", "Section"); }
};

// Writes a value of any type and size straight into the test section; string data is
// UTF-16, as the registry keeps it.
void WriteRaw(const char16_t* name, DWORD type, const std::vector<BYTE>& data)
{
    HKEY key = nullptr;
    // ASSERT macros return from the function they stand in, which is why this helper returns void.
    // After such a failure the calling test itself runs on.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size is in bytes, not characters: "abc" with its terminator is 8. No terminator is added
    // here, so a string case must carry its own.
    ASSERT_EQ(RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size())), ERROR_SUCCESS);
    RegCloseKey(key);
}

// googletest builds a new fixture object for each test, so each one gets its own TestRegistry
// before its body runs.
class RegistryInterfaceTest : public ::testing::Test {
protected:
    TestRegistry registry;
};

TEST_F(RegistryInterfaceTest, SetKeyPathCreatesTheWholeChain)
{
    HKEY key = nullptr;
    // Shows that the key is absent at first, so that the successful open below can only come from
    // the constructor of prefs.
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    TestPrefFile prefs;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

// One stored value and which of the readers must accept it. At most one flag is true in a case,
// and a case with none is a value that every typed read refuses.
struct TypedReadCase {
    const char* what;
    DWORD type;
    std::vector<BYTE> data;
    bool readsAsString;
    bool readsAsInt;
    bool readsAsBinary;
};

// googletest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const TypedReadCase& c, std::ostream* out)
{
    *out << c.what;
}

class TypedReads : public RegistryInterfaceTest, public ::testing::WithParamInterface<TypedReadCase> {};

TEST_P(TypedReads, ReadOnlyTheirOwnTypeAndSizeAndLeaveTheOutParameterOtherwise)
{
    const TypedReadCase& c = GetParam();
    WriteRaw(u"v", c.type, c.data);
    TestPrefFile prefs;

    // Each out parameter starts with a value that no case stores, so a refused read that cleared
    // or partly filled it would be noticed.
    std::string text = "unchanged";
    EXPECT_EQ(prefs.ReadString("v", text), c.readsAsString);
    if (!c.readsAsString) {
        EXPECT_EQ(text, "unchanged");
    }

    std::u16string wide = u"unchanged";
    EXPECT_EQ(prefs.ReadString("v", wide), c.readsAsString);
    if (!c.readsAsString) {
        EXPECT_EQ(wide, u"unchanged");
    }

    std::int32_t number = -5;
    EXPECT_EQ(prefs.ReadInt("v", number), c.readsAsInt);
    if (!c.readsAsInt) {
        EXPECT_EQ(number, -5);
    }

    std::vector<BYTE> binary{9};
    EXPECT_EQ(prefs.ReadBinary("v", binary), c.readsAsBinary);
    if (!c.readsAsBinary) {
        EXPECT_EQ(binary, std::vector<BYTE>{9});
    }
}

// The bytes 1, 0, 0, 0 appear both as a DWORD and as binary data, so the stored type must decide,
// not the size. The DWORDs of 2 and 5 bytes have the right type but the wrong size. Binary data of
// no length counts as a failed read, not as an empty result.
INSTANTIATE_TEST_SUITE_P(
    Values, TypedReads,
    ::testing::Values(
        TypedReadCase{"string", REG_SZ, {'a', 0, 'b', 0, 'c', 0, 0, 0}, true, false, false},
        TypedReadCase{"dword", REG_DWORD, {1, 0, 0, 0}, false, true, false},
        TypedReadCase{"four-byte binary", REG_BINARY, {1, 0, 0, 0}, false, false, true},
        TypedReadCase{"empty binary", REG_BINARY, {}, false, false, false},
        TypedReadCase{"short dword", REG_DWORD, {1, 0}, false, false, false},
        TypedReadCase{"long dword", REG_DWORD, {1, 0, 0, 0, 0}, false, false, false},
        TypedReadCase{"expandable string", REG_EXPAND_SZ, {'a', 0, 0, 0}, false, false, false},
        TypedReadCase{"multi-string", REG_MULTI_SZ, {'a', 0, 0, 0, 0, 0}, false, false, false},
        TypedReadCase{"qword", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, false, false, false}),
    [](const auto& info) {
        // googletest accepts only letters, digits and underscores in a test name, so "four-byte
        // binary" becomes "four_byte_binary". The names must stay distinct after this replacement.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '-')
                c = '_';
        return name;
    });

TEST_F(RegistryInterfaceTest, StringsReadUpToTheirFirstZero)
{
    // Ten bytes hold the five UTF-16 units a, b, 0, c, 0. Both readers must stop at the third unit
    // and drop the c, although the stored size goes on past it.
    WriteRaw(u"v", REG_SZ, {'a', 0, 'b', 0, 0, 0, 'c', 0, 0, 0});
    TestPrefFile prefs;
    std::string text;
    ASSERT_TRUE(prefs.ReadString("v", text));
    EXPECT_EQ(text, "ab");
    std::u16string wide;
    ASSERT_TRUE(prefs.ReadString("v", wide));
    EXPECT_EQ(wide, u"ab");
}

TEST_F(RegistryInterfaceTest, TypedValuesRoundTrip)
{
    TestPrefFile prefs;
    // This one narrow write is read back below both as code page 932 bytes and as UTF-16, so the
    // conversion is checked in both directions.
    prefs.WriteString("narrow", std::string_view("\x93\xfa\x96\x7b abc")); // 日本 in code page 932
    prefs.WriteInt("negative", -2);
    const std::vector<BYTE> block{0, 1, 2, 255};
    ASSERT_EQ(prefs.WriteBinary("block", block), ERROR_SUCCESS);

    std::string narrow;
    ASSERT_TRUE(prefs.ReadString("narrow", narrow));
    EXPECT_EQ(narrow, "\x93\xfa\x96\x7b abc");
    std::u16string wide;
    ASSERT_TRUE(prefs.ReadString("narrow", wide));
    EXPECT_EQ(wide, u"日本 abc");
    std::int32_t number = 0;
    ASSERT_TRUE(prefs.ReadInt("negative", number));
    EXPECT_EQ(number, -2);
    // The same 32 bits are read without a sign: -2 becomes 4294967294, which is 0xFFFFFFFE. As a
    // bool, any value other than zero would do, so -2 must give true.
    std::uint32_t unsignedNumber = 0;
    ASSERT_TRUE(prefs.ReadInt("negative", unsignedNumber));
    EXPECT_EQ(unsignedNumber, 0xFFFFFFFEu);
    bool flag = false;
    ASSERT_TRUE(prefs.ReadBool("negative", flag));
    EXPECT_TRUE(flag);
    std::vector<BYTE> read;
    ASSERT_TRUE(prefs.ReadBinary("block", read));
    EXPECT_EQ(read, block);
}

TEST_F(RegistryInterfaceTest, AnEmptyStringIsStoredAsOneZeroByte)
{
    TestPrefFile prefs;
    prefs.WriteString("empty", std::string_view());
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    // With a null data pointer the query gives only the type and the size. Through this narrow
    // call the lone terminator counts as one byte.
    ASSERT_EQ(RegQueryValueExA(key, "empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 1u);
    // Starts non-empty, so a read that succeeds without assigning anything would fail the
    // comparison.
    std::string text = "x";
    ASSERT_TRUE(prefs.ReadString("empty", text));
    EXPECT_EQ(text, "");
}

TEST_F(RegistryInterfaceTest, WideStringsKeepCharactersThatCodePage932Lacks)
{
    TestPrefFile prefs;
    // The ó has no code page 932 form, so a write or a read that passed through the narrow
    // encoding would lose it.
    const std::u16string path = u"/home/ana/Traducción/стиль €.txt";
    prefs.WriteString("path", path);
    std::u16string read;
    ASSERT_TRUE(prefs.ReadString("path", read));
    EXPECT_EQ(read, path);
}

TEST_F(RegistryInterfaceTest, ValueNamesAreListedWholeInWritingOrder)
{
    TestPrefFile prefs;
    // Key names end at 255 characters, but value names may be longer, so a name buffer sized for
    // keys would cut this one. The expected order is also not the sorted one, which would put the
    // capital L before "first".
    const std::string longName(300, 'L');
    prefs.WriteInt("first", 1);
    prefs.WriteInt(longName.c_str(), 2);
    prefs.WriteInt("last", 3);
    EXPECT_EQ(prefs.GetValueNames(), (std::vector<std::string>{"first", longName, "last"}));
}

TEST_F(RegistryInterfaceTest, DeleteValueRemovesOnlyThatValue)
{
    TestPrefFile prefs;
    prefs.WriteInt("a", 1);
    prefs.WriteInt("b", 2);
    prefs.DeleteValue("a");
    // Deleting a name that does not exist must do no harm: "b" is still there afterwards.
    prefs.DeleteValue("missing");
    EXPECT_EQ(prefs.GetValueNames(), std::vector<std::string>{"b"});
}

class RegistryValuesTest : public RegistryInterfaceTest {
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so the tests can use parent_
    // without checking it.
    void SetUp() override { ASSERT_NE(parent_ = prefs_.OpenKey(), nullptr); }
    void TearDown() override { prefs_.CloseKey(parent_); }

    // The registry member belongs to the base class, so it is built before this file opens its key
    // and destroyed after it.
    TestPrefFile prefs_;
    HKEY parent_ = nullptr;
};

TEST_F(RegistryValuesTest, ValueNamesComeSortedBehindOneEmptyName)
{
    HKEY sub = OpenOrCreateKey(parent_, "Styles", KEY_ALL_ACCESS);
    ASSERT_NE(sub, nullptr);
    // The names are written out of order, with the key's unnamed value among them. The result
    // still has a single empty name, at the front. The rest follow by unsigned byte value: Z is
    // 0x5A, a is 0x61, and 0x93 comes last.
    for (const char* name : {"b", "", "a", "\x93\xfa", "Z"})
        RegSetValueExA(sub, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
    RegCloseKey(sub);
    EXPECT_EQ(ReadRegistryValueNames(parent_, "Styles"),
              (std::vector<std::string>{"", "Z", "a", "b", "\x93\xfa"}));
}

TEST_F(RegistryValuesTest, AMissingSubKeyIsCreatedAndGivesTheEmptyNameAlone)
{
    // Reading names has a side effect: it creates the sub-key, which the open below confirms.
    // Callers get one empty name, not an empty list.
    EXPECT_EQ(ReadRegistryValueNames(parent_, "New"), std::vector<std::string>{""});
    HKEY sub = nullptr;
    EXPECT_EQ(RegOpenKeyExA(parent_, "New", 0, KEY_READ, &sub), ERROR_SUCCESS);
    RegCloseKey(sub);
}

TEST_F(RegistryValuesTest, PersistentImagesRoundTripExactly)
{
    // The explicit length keeps the zero inside the text: 5 + 1 + 5 = 11 bytes. Without it the
    // string would end after "style".
    auto saved = TestPersistObject::Create(std::string("style\0image", 11));
    SavePersistStreamToRegistry(saved.Get(), parent_, "Styles", "Formal");
    EXPECT_TRUE(saved->dirty) << "saving keeps the dirty flag";

    RegistryInterfaceOnKey styles(OpenOrCreateKey(parent_, "Styles", KEY_READ));
    std::vector<BYTE> stored;
    ASSERT_TRUE(styles.ReadBinary("Formal", stored));
    // The stored value is the object's bytes and nothing else, with no header or terminator, and
    // the embedded zero does not cut it short.
    EXPECT_EQ(std::string(stored.begin(), stored.end()), saved->text);

    auto loaded = TestPersistObject::Create("old");
    EXPECT_EQ(LoadPersistStreamFromRegistry(loaded.Get(), parent_, "Styles", "Formal"), S_OK);
    EXPECT_EQ(loaded->text, saved->text);
}

// What a load answers when it loads nothing; the object stays as it was every time.
struct UnloadedImageCase {
    const char* what;
    const char* valueName;
    HRESULT expected;
};

TEST_F(RegistryValuesTest, ALoadThatLoadsNothingSaysWhyAndLeavesTheObjectAsItWas)
{
    // Only Load looks at the "bad" prefix, so this image can be saved normally and is refused when
    // it is read back.
    auto refused = TestPersistObject::Create("bad image");
    SavePersistStreamToRegistry(refused.Get(), parent_, "Styles", "Refused");
    HKEY styles = OpenOrCreateKey(parent_, "Styles", KEY_ALL_ACCESS);
    ASSERT_NE(styles, nullptr);
    ASSERT_EQ(RegSetValueExA(styles, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>("image"), 6), ERROR_SUCCESS);
    // This value exists but has no bytes; a load must treat it like a missing one.
    ASSERT_EQ(RegSetValueExA(styles, "Empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    RegCloseKey(styles);

    // S_FALSE passes SUCCEEDED, so having nothing stored is not an error to a caller. The other
    // two answers are failure codes.
    const UnloadedImageCase cases[] = {
        {"no value", "Missing", S_FALSE},
        {"an empty value", "Empty", S_FALSE},
        {"an image the object refuses", "Refused", STG_E_INVALIDHEADER},
        {"a value that is not binary", "Text", HRESULT_FROM_WIN32(ERROR_UNSUPPORTED_TYPE)},
    };
    for (const UnloadedImageCase& c : cases) {
        // A new object for each case keeps one load's result from hiding or causing another's.
        auto object = TestPersistObject::Create("old");
        EXPECT_EQ(LoadPersistStreamFromRegistry(object.Get(), parent_, "Styles", c.valueName), c.expected) << c.what;
        EXPECT_EQ(object->text, "old") << c.what;
    }
    EXPECT_EQ(LoadPersistStreamFromRegistry(nullptr, parent_, "Styles", "Refused"), E_POINTER);
}

TEST_F(RegistryValuesTest, ALoadBelowAKeyThatWasDeletedReportsIt)
{
    HKEY doomed = OpenOrCreateKey(parent_, "Doomed", KEY_ALL_ACCESS);
    ASSERT_NE(doomed, nullptr);
    // The handle stays open after its key is deleted, and later calls through it fail with
    // ERROR_KEY_DELETED, not with a missing-key error.
    ASSERT_EQ(RegDeleteKeyA(parent_, "Doomed"), ERROR_SUCCESS);

    auto object = TestPersistObject::Create("old");
    EXPECT_EQ(LoadPersistStreamFromRegistry(object.Get(), doomed, "Styles", "Formal"),
              HRESULT_FROM_WIN32(ERROR_KEY_DELETED));
    EXPECT_EQ(object->text, "old");
    RegCloseKey(doomed);
}

// A save whose registry write fails throws the registry's error instead of passing for
// done: below a key another program deleted, and under a value name the registry refuses.
TEST_F(RegistryValuesTest, ASaveTheRegistryRefusesIsThrown)
{
    HKEY doomed = OpenOrCreateKey(parent_, "Doomed", KEY_ALL_ACCESS);
    ASSERT_NE(doomed, nullptr);
    ASSERT_EQ(RegDeleteKeyA(parent_, "Doomed"), ERROR_SUCCESS);
    // One character over the longest value name the registry takes.
    const std::string tooLong(REG_MAX_VALUE_NAME + 1, 'n');
    const struct {
        const char* what;
        HKEY parent;
        const char* valueName;
        HRESULT expected;
    } cases[] = {
        {"a deleted parent", doomed, "Formal", HRESULT_FROM_WIN32(ERROR_KEY_DELETED)},
        {"a value name too long", parent_, tooLong.c_str(), HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER)},
    };
    auto object = TestPersistObject::Create("image");
    for (const auto& c : cases) {
        // The error is thrown as a plain HRESULT. Catching it by hand lets the test compare its
        // value, which EXPECT_THROW would not do.
        try {
            SavePersistStreamToRegistry(object.Get(), c.parent, "Styles", c.valueName);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (HRESULT hr) {
            EXPECT_EQ(hr, c.expected) << c.what;
        }
    }
    RegCloseKey(doomed);
    // Neither refused save left a value behind. The call creates "Styles" if it is missing, so the
    // lone empty name is the answer either way.
    EXPECT_EQ(ReadRegistryValueNames(parent_, "Styles"), std::vector<std::string>{""});
}

TEST_F(RegistryInterfaceTest, WriteBinaryAnswersTheRegistrysError)
{
    TestPrefFile prefs;
    const std::vector<BYTE> block{1, 2, 3};
    const std::string tooLong(REG_MAX_VALUE_NAME + 1, 'n');
    // Unlike SavePersistStreamToRegistry, WriteBinary returns the error and does not throw, so its
    // callers must look at the result.
    EXPECT_EQ(prefs.WriteBinary(tooLong.c_str(), block), static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));

    // A handle opened with KEY_READ alone has no right to set values, which gives
    // ERROR_ACCESS_DENIED; an object without a key gives ERROR_INVALID_HANDLE.
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kSectionPath, 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    RegistryInterfaceOnKey onReadOnlyKey(readOnly);
    EXPECT_EQ(onReadOnlyKey.WriteBinary("block", block), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
    RegistryInterfaceOnKey onNoKey;
    EXPECT_EQ(onNoKey.WriteBinary("block", block), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(prefs.GetValueNames(), std::vector<std::string>{});
}

// Without every level of its path a preference file opens no key, so nothing it writes can
// land in the user's software key or in its application's key.
TEST_F(RegistryInterfaceTest, APrefFileWithoutAWholeKeyPathIsRefused)
{
    struct Named {
        const char* what;
        const char* application;
        const char* section;
    };
    // A null application means that SetKeyPath is not called at all; the other cases call it with
    // one level empty.
    const Named cases[] = {{"no key path", nullptr, nullptr}, {"no section", "TestProgram", ""},
                           {"no application", "", "Section"}};
    for (const Named& c : cases) {
        PrefFile prefs;
        if (c.application != nullptr)
            prefs.SetKeyPath(kCompanyKeyName, c.application, c.section);
        EXPECT_FALSE(prefs.HasKeyPath()) << c.what;
        EXPECT_EQ(prefs.OpenKey(), nullptr) << c.what;
        EXPECT_EQ(prefs.OpenApplicationKey(), nullptr) << c.what;
        const std::vector<BYTE> block{1};
        EXPECT_EQ(prefs.WriteBinary("Stray", block), static_cast<LSTATUS>(ERROR_INVALID_HANDLE)) << c.what;
        // The results of these two writes are not looked at here, so the failed read and the
        // search of the upper keys below stand in for them.
        prefs.WriteInt("Stray", 1);
        prefs.WriteString("Stray", std::string_view("x"));
        std::int32_t number = 0;
        EXPECT_FALSE(prefs.ReadInt("Stray", number)) << c.what;
    }
    for (const char* path : {"Software", "Software\\Quillmark_Corp", "Software\\Quillmark_Corp\\KMaxV4",
                             "Software\\Quillmark_Corp\\KMaxV4\\TestProgram"}) {
        HKEY key = nullptr;
        // A level that does not exist cannot hold a stray value, so it is passed over.
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        RegistryInterfaceOnKey above(key);
        EXPECT_EQ(above.GetValueNames(), std::vector<std::string>{}) << path;
    }
}

TEST_F(RegistryValuesTest, AFailingSaveIsThrownAndWritesNothing)
{
    auto object = TestPersistObject::Create("image");
    // Makes Save return this code before it touches the stream. The same code must reach the catch
    // below unchanged.
    object->saveResult = STG_E_MEDIUMFULL;
    try {
        SavePersistStreamToRegistry(object.Get(), parent_, "Styles", "Formal");
        FAIL() << "no exception";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, STG_E_MEDIUMFULL);
    }
    EXPECT_EQ(ReadRegistryValueNames(parent_, "Styles"), std::vector<std::string>{""});
}

TEST_F(RegistryValuesTest, DeleteRegistryValueDeletesOnlyInAnExistingSubKey)
{
    auto object = TestPersistObject::Create("image");
    SavePersistStreamToRegistry(object.Get(), parent_, "Styles", "Formal");
    DeleteRegistryValue(parent_, "Styles", "Formal");
    EXPECT_EQ(ReadRegistryValueNames(parent_, "Styles"), std::vector<std::string>{""});

    // Deleting below a missing sub-key must not create it, in contrast to ReadRegistryValueNames,
    // so the key is looked for with a raw open.
    DeleteRegistryValue(parent_, "Absent", "Formal");
    HKEY absent = nullptr;
    EXPECT_EQ(RegOpenKeyExA(parent_, "Absent", 0, KEY_READ, &absent), ERROR_FILE_NOT_FOUND);
}

} // namespace
} // namespace client
