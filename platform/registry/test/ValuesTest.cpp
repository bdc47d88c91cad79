/*
 * Pins down how values are stored, converted, matched and listed, with the exact sizes and error
 * codes a caller sees. The fixture opens one key in a fresh registry, and each test writes through
 * RegKey or the Reg functions and reads back, often by the other way, so that both must agree on
 * the stored bytes. Sizes passed to the Reg functions are both input and output: a call replaces
 * the capacity with the length, so the tests set them again where a known capacity matters. Narrow
 * calls use code page 932, wide ones UTF-16.
 */
#include "TestRegistry.h"

#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace {

class Values : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running with a key that is not open.
    void SetUp() override { ASSERT_EQ(key_.Create(HKEY_CURRENT_USER, u"Software\\Values"), ERROR_SUCCESS); }

    // Declared before key_, so the variable names the new folder before the key is created, and
    // the key closes before that folder is removed.
    TestRegistry registry_;
    registry::RegKey key_;
};

TEST_F(Values, TypedValuesRoundTrip)
{
    ASSERT_EQ(key_.SetString(u"sz", u"日本語 text"), ERROR_SUCCESS);
    // QueryString returns the text with its variable unexpanded; expansion belongs to RegGetValue.
    ASSERT_EQ(key_.SetString(u"expand", u"%HOME%/x", REG_EXPAND_SZ), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetMultiString(u"multi", {u"one", u"二", u"three"}), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetDword(u"dword", 0xDEADBEEF), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetQword(u"qword", 0x0123456789ABCDEFull), ERROR_SUCCESS);
    // Starts with a zero and ends in 0xFF, so data handled as text would come back changed.
    const BYTE bytes[] = {0, 1, 2, 0xFF};
    ASSERT_EQ(key_.SetBinary(u"binary", bytes, sizeof bytes), ERROR_SUCCESS);

    std::u16string text;
    ASSERT_EQ(key_.QueryString(u"sz", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"日本語 text");
    ASSERT_EQ(key_.QueryString(u"expand", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"%HOME%/x");
    std::vector<std::u16string> strings;
    ASSERT_EQ(key_.QueryMultiString(u"multi", strings), ERROR_SUCCESS);
    EXPECT_EQ(strings, (std::vector<std::u16string>{u"one", u"二", u"three"}));
    DWORD dword = 0;
    ASSERT_EQ(key_.QueryDword(u"dword", dword), ERROR_SUCCESS);
    EXPECT_EQ(dword, 0xDEADBEEFu);
    ULONGLONG qword = 0;
    ASSERT_EQ(key_.QueryQword(u"qword", qword), ERROR_SUCCESS);
    EXPECT_EQ(qword, 0x0123456789ABCDEFull);
    std::vector<BYTE> binary;
    ASSERT_EQ(key_.QueryBinary(u"binary", binary), ERROR_SUCCESS);
    EXPECT_EQ(binary, (std::vector<BYTE>{0, 1, 2, 0xFF}));

    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key_.Get(), u"multi", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_MULTI_SZ);
    // Three strings of 3, 1 and 5 units, each with its zero, and one more zero that ends the list:
    // 13 units, 26 bytes.
    EXPECT_EQ(size, (3 + 1 + 1 + 1 + 5 + 1 + 1) * 2u);
}

TEST_F(Values, AValueOfAnotherTypeIsATypeMismatch)
{
    ASSERT_EQ(key_.SetString(u"text", u"12"), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetDword(u"number", 12), ERROR_SUCCESS);
    // Starts at a value that is neither 0 nor 12, so a write to it by the failing query would
    // show.
    DWORD dword = 7;
    // Text that looks like a number is not converted, and the output keeps its old content.
    EXPECT_EQ(key_.QueryDword(u"text", dword), ERROR_UNSUPPORTED_TYPE);
    EXPECT_EQ(dword, 7u);
    std::u16string text = u"unchanged";
    EXPECT_EQ(key_.QueryString(u"number", text), ERROR_UNSUPPORTED_TYPE);
    EXPECT_EQ(text, u"unchanged");
    DWORD size = sizeof dword;
    // RRF_RT_REG_DWORD limits the types accepted, so the text value is refused here and the number
    // passes in the next call.
    EXPECT_EQ(RegGetValueW(key_.Get(), nullptr, u"text", RRF_RT_REG_DWORD, nullptr, &dword, &size),
              ERROR_UNSUPPORTED_TYPE);
    EXPECT_EQ(RegGetValueW(key_.Get(), nullptr, u"number", RRF_RT_REG_DWORD, nullptr, &dword, &size), ERROR_SUCCESS);
    EXPECT_EQ(dword, 12u);
}

TEST_F(Values, DataIsKeptByteForByte)
{
    // A REG_DWORD of 3 bytes, a REG_SZ without its zero or with zeros inside, an empty
    // REG_BINARY, a value of a type number no one defines.
    const BYTE three[] = {1, 2, 3};
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"short dword", 0, REG_DWORD, three, 3), ERROR_SUCCESS);
    // An array without a terminating zero: two units, 4 bytes.
    const char16_t unterminated[] = {u'a', u'b'};
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"unterminated", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated), 4),
              ERROR_SUCCESS);
    const char16_t inner[] = {u'a', 0, u'b', 0};
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"inner zero", 0, REG_SZ, reinterpret_cast<const BYTE*>(inner), 8),
              ERROR_SUCCESS);
    // No data pointer is needed when the size is 0; the value still exists, with its type.
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"empty", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
    const BYTE odd[] = {9};
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"odd type", 0, 0x1234, odd, 1), ERROR_SUCCESS);

    struct Case {
        const char16_t* name;
        DWORD type;
        std::string bytes;
    };
    // The lengths are given because the literals contain zeros; without them each string would
    // stop at its first one. The text rows show UTF-16 in little-endian order.
    const Case cases[] = {
        {u"short dword", REG_DWORD, std::string("\x01\x02\x03", 3)},
        {u"unterminated", REG_SZ, std::string("a\0b\0", 4)},
        {u"inner zero", REG_SZ, std::string("a\0\0\0b\0\0\0", 8)},
        {u"empty", REG_BINARY, std::string()},
        {u"odd type", 0x1234, std::string("\x09", 1)},
    };
    for (const Case& c : cases) {
        // The trace shows one star for each byte. The five sizes 3, 4, 8, 0 and 1 differ, so the
        // stars tell which row failed.
        SCOPED_TRACE(std::string(c.bytes.size(), '*'));
        DWORD type = 0;
        std::string bytes;
        ASSERT_EQ(key_.QueryRaw(c.name, type, bytes), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(bytes, c.bytes);
        DWORD size = 0;
        ASSERT_EQ(RegQueryValueExW(key_.Get(), c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        // The size reported without a buffer is the stored one, with no zero added for the
        // unterminated text.
        EXPECT_EQ(size, c.bytes.size());
    }
    DWORD dword = 0;
    // The type is right but 3 bytes are no DWORD, which is a different error from the one for a
    // wrong type.
    EXPECT_EQ(key_.QueryDword(u"short dword", dword), ERROR_DATATYPE_MISMATCH);
    std::u16string text;
    // As a string the value ends at its first zero, though all 8 bytes are stored; a missing zero,
    // in the next query, costs no character.
    ASSERT_EQ(key_.QueryString(u"inner zero", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"a");
    ASSERT_EQ(key_.QueryString(u"unterminated", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"ab");
    // Starts with one element, so an empty result proves that the query cleared it.
    std::vector<BYTE> binary{1};
    ASSERT_EQ(key_.QueryBinary(u"empty", binary), ERROR_SUCCESS);
    EXPECT_TRUE(binary.empty());
}

// The narrow and wide forms of one value, with buffers of the exact size, one too small and
// none. Each row writes in one form and reads in both.
TEST_F(Values, NarrowAndWideReadTheSameValue)
{
    struct Case {
        const char* label;
        bool writeNarrow;
        DWORD type;
        std::string written;   // the bytes handed to RegSetValueEx
        std::string wide;      // what RegQueryValueExW then reads
        std::string narrow;    // what RegQueryValueExA then reads
    };
    // Three characters take 6 bytes in either encoding here, so the half-width katakana row is the
    // one that shows text changing size: B1 in one byte is U+FF71, two bytes wide.
    const std::string sjis = "\x93\xFA\x96\x7B\x8C\xEA"; // 日本語 in code page 932
    const std::string utf16 = std::string("\xE5\x65\x2C\x67\x9E\x8A", 6);
    // In the multi-string row "x", 日 and the zeros take 1 + 1 + 2 + 1 + 1 = 6 bytes narrow, and 5
    // units or 10 bytes wide. Text types are converted over their whole length, inner zeros
    // included, and a missing zero is not added.
    const Case cases[] = {
        {"932 text read wide", true, REG_SZ, sjis + '\0', utf16 + std::string(2, '\0'), sjis + '\0'},
        {"UTF-16 text read narrow", false, REG_SZ, utf16 + std::string(2, '\0'), utf16 + std::string(2, '\0'),
         sjis + '\0'},
        {"ASCII without its zero", true, REG_SZ, "abc", std::string("a\0b\0c\0", 6), "abc"},
        {"zeros inside, narrow", true, REG_EXPAND_SZ, std::string("a\0b\0", 4), std::string("a\0\0\0b\0\0\0", 8),
         std::string("a\0b\0", 4)},
        {"multi-string", true, REG_MULTI_SZ, std::string("x\0\x93\xFA\0\0", 6),
         std::string("x\0\0\0\xE5\x65\0\0\0\0", 10), std::string("x\0\x93\xFA\0\0", 6)},
        {"half-width katakana", true, REG_SZ, std::string("\xB1\xB2\0", 3), std::string("\x71\xFF\x72\xFF\0\0", 6),
         std::string("\xB1\xB2\0", 3)},
        {"binary is not converted", true, REG_BINARY, std::string("\x93\xFA", 2), std::string("\x93\xFA", 2),
         std::string("\x93\xFA", 2)},
        {"a DWORD is not converted", false, REG_DWORD, std::string("\x01\0\0\0", 4), std::string("\x01\0\0\0", 4),
         std::string("\x01\0\0\0", 4)},
    };
    // The rows all write the same value, so each one also replaces the type and data of the row
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto* data = reinterpret_cast<const BYTE*>(c.written.data());
        const auto size = static_cast<DWORD>(c.written.size());
        // The narrow name is 値 in code page 932, so both branches reach one value, and the reads
        // below may use either name.
        if (c.writeNarrow)
            ASSERT_EQ(RegSetValueExA(key_.Get(), "\x92\x6C", 0, c.type, data, size), ERROR_SUCCESS); // 値
        else
            ASSERT_EQ(RegSetValueExW(key_.Get(), u"値", 0, c.type, data, size), ERROR_SUCCESS);

        for (bool narrow : {false, true}) {
            SCOPED_TRACE(narrow ? "read narrow" : "read wide");
            const std::string& expected = narrow ? c.narrow : c.wide;
            // Gives both forms one signature, so the same size checks run on each.
            auto query = [&](BYTE* buffer, DWORD* bufferSize, DWORD* type) {
                return narrow ? RegQueryValueExA(key_.Get(), "\x92\x6C", nullptr, type, buffer, bufferSize)
                              : RegQueryValueExW(key_.Get(), u"値", nullptr, type, buffer, bufferSize);
            };
            // No buffer: the type and the size, and success.
            DWORD type = 0;
            DWORD needed = 0;
            ASSERT_EQ(query(nullptr, &needed, &type), ERROR_SUCCESS);
            EXPECT_EQ(type, c.type);
            EXPECT_EQ(needed, expected.size());
            // One byte too small: more data, the size needed, nothing copied.
            std::string buffer(expected.size() + 4, '#');
            // The buffer has four more '#' than the data needs, to show a write past the end. An
            // empty value is left out because needed - 1 would wrap round to the largest DWORD.
            if (!expected.empty()) {
                DWORD small = needed - 1;
                // Cleared so that the check below sees the type set by the failing call and not
                // the one from the earlier query.
                type = 0;
                EXPECT_EQ(query(reinterpret_cast<BYTE*>(buffer.data()), &small, &type), ERROR_MORE_DATA);
                EXPECT_EQ(small, needed);
                EXPECT_EQ(type, c.type);
                // The whole buffer is compared, so even a partial copy would fail.
                EXPECT_EQ(buffer, std::string(expected.size() + 4, '#'));
            }
            // The exact size.
            DWORD exact = needed;
            ASSERT_EQ(query(reinterpret_cast<BYTE*>(buffer.data()), &exact, &type), ERROR_SUCCESS);
            EXPECT_EQ(exact, needed);
            EXPECT_EQ(buffer.substr(0, exact), expected);
            // The four spare characters are untouched: nothing was written beyond the size given.
            EXPECT_EQ(buffer.substr(exact), "####");
        }
    }
}

TEST_F(Values, NarrowNamesMeetWideNames)
{
    // Written under a wide name and then read under the same name in code page 932.
    ASSERT_EQ(key_.SetDword(u"日本語の名前", 42), ERROR_SUCCESS);
    DWORD number = 0;
    DWORD size = sizeof number;
    DWORD type = 0;
    ASSERT_EQ(RegQueryValueExA(key_.Get(), "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x96\xBC\x91\x4F", nullptr, &type,
                               reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 42u);
    char name[64];
    DWORD nameSize = sizeof name;
    // The query above left the data's length here; the capacity is put back before the next call.
    size = sizeof number;
    ASSERT_EQ(RegEnumValueA(key_.Get(), 0, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(name), "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x96\xBC\x91\x4F");
    // Six characters of two bytes each; the terminating zero is written but not counted.
    EXPECT_EQ(nameSize, 12u);
    HKEY sub = nullptr;
    // Key names are converted as well: the pairs 83 4C and 81 5B become the two units of the name
    // opened wide below.
    ASSERT_EQ(RegCreateKeyExA(key_.Get(), "\x83\x4C\x81\x5B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_SUCCESS); // キー
    RegCloseKey(sub);
    registry::RegKey wide;
    EXPECT_EQ(wide.Open(key_.Get(), u"キー"), ERROR_SUCCESS);
}

TEST_F(Values, ValueNamesMayHoldAnyCharacter)
{
    // The last name has 16383 units, the longest accepted. The empty one is the key's default
    // value, and the backslash separates nothing in a value name.
    const std::u16string names[] = {u"back\\slash", u"..", u"", u"with space", u"%PATH%", u"'quoted'",
                                    std::u16string(16383, u'v')};
    for (const std::u16string& name : names)
        ASSERT_EQ(key_.SetString(name, u"value of " + name.substr(0, 20)), ERROR_SUCCESS);
    // Read back only after all are written, so two names that fell together would show up as a
    // wrong text. The data holds at most 20 units of the name.
    for (const std::u16string& name : names) {
        std::u16string text;
        ASSERT_EQ(key_.QueryString(name, text), ERROR_SUCCESS);
        EXPECT_EQ(text, u"value of " + name.substr(0, 20));
    }
    // One unit over the limit is refused, not cut short.
    EXPECT_EQ(key_.SetString(std::u16string(16384, u'v'), u"x"), ERROR_INVALID_PARAMETER);
    // The length 3 keeps the inner zero in the name; without it the string would be just "a", a
    // valid name.
    EXPECT_EQ(key_.SetString(std::u16string(u"a\0b", 3), u"x"), ERROR_INVALID_PARAMETER);
    // The backslash made no key.
    std::vector<std::u16string> subKeys;
    ASSERT_EQ(key_.SubKeyNames(subKeys), ERROR_SUCCESS);
    EXPECT_TRUE(subKeys.empty());
}

TEST_F(Values, TheDefaultValueIsTheUnnamedOne)
{
    // A null name writes the default value and an empty name reads it. Four letters and the zero
    // are 5 units, 10 bytes.
    ASSERT_EQ(RegSetValueExW(key_.Get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(u"dflt"), 10), ERROR_SUCCESS);
    std::u16string text;
    ASSERT_EQ(key_.QueryString(u"", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"dflt");
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExA(key_.Get(), nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // The narrow size of the same text: one byte for each letter and one for the zero.
    EXPECT_EQ(size, 5u);
}

TEST_F(Values, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    ASSERT_EQ(key_.SetDword(u"Order", 1), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetDword(u"ORDER", 2), ERROR_SUCCESS);
    // Full-width letters are characters of their own: they match each other without regard to case
    // but not their ASCII counterparts, so this makes a second value.
    ASSERT_EQ(key_.SetDword(u"ｏｒｄｅｒ", 3), ERROR_SUCCESS);
    std::vector<std::u16string> names;
    ASSERT_EQ(key_.ValueNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Order", u"ｏｒｄｅｒ"}));
    DWORD number = 0;
    // The second write changed the number from 1 to 2 while the name stayed "Order".
    ASSERT_EQ(key_.QueryDword(u"order", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 2u);
    ASSERT_EQ(key_.QueryDword(u"ＯＲＤＥＲ", number), ERROR_SUCCESS);
    EXPECT_EQ(number, 3u);
}

TEST_F(Values, EnumerationKeepsTheOrderOfFirstWriting)
{
    for (const char16_t* name : {u"zeta", u"alpha", u"mid"})
        ASSERT_EQ(key_.SetString(name, name), ERROR_SUCCESS);
    // Writing to an existing value keeps its place in the order.
    ASSERT_EQ(key_.SetString(u"alpha", u"again"), ERROR_SUCCESS);
    // Deleting gives up the place: zeta was first, and once written again it comes after alpha and
    // mid.
    ASSERT_EQ(key_.DeleteValue(u"zeta"), ERROR_SUCCESS);
    ASSERT_EQ(key_.SetString(u"zeta", u"back"), ERROR_SUCCESS);
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
        char16_t name[32];
        // The capacity goes in as units with room for the zero, and the name's length without it
        // comes out, so it is set afresh on each round.
        DWORD nameSize = 32;
        BYTE data[64];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        const LONG rc = RegEnumValueW(key_.Get(), i, name, &nameSize, nullptr, &type, data, &dataSize);
        // Indexes 0 to 2 give values and index 3 ends the loop; another error stops the test at
        // the ASSERT below.
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(rc, ERROR_SUCCESS);
        EXPECT_EQ(type, REG_SZ);
        names.emplace_back(name, nameSize);
    }
    EXPECT_EQ(names, (std::vector<std::u16string>{u"alpha", u"mid", u"zeta"}));
}

TEST_F(Values, EnumerationWithShortBuffersCopiesNothing)
{
    ASSERT_EQ(key_.SetString(u"name", u"0123456789"), ERROR_SUCCESS);
    char16_t name[8];
    std::fill(std::begin(name), std::end(name), u'#');
    BYTE data[32];
    std::fill(std::begin(data), std::end(data), BYTE{'#'});
    // Room for the four letters but not for the zero. The data buffer is large enough, yet it must
    // stay untouched too.
    DWORD nameSize = 4;
    DWORD dataSize = sizeof data;
    DWORD type = 0;
    EXPECT_EQ(RegEnumValueW(key_.Get(), 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    // On failure the name size counts the zero: 4 + 1 units. The data is ten digits and a zero, 11
    // units or 22 bytes.
    EXPECT_EQ(nameSize, 5u);
    EXPECT_EQ(dataSize, 22u);
    EXPECT_EQ(name[0], u'#');
    EXPECT_EQ(data[0], '#');
    // Now the name fits and the data is one byte short; the name must not be copied alone.
    nameSize = 5;
    dataSize = 21;
    EXPECT_EQ(RegEnumValueW(key_.Get(), 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_MORE_DATA);
    EXPECT_EQ(dataSize, 22u);
    EXPECT_EQ(name[0], u'#');
    EXPECT_EQ(data[0], '#');
    // nameSize is not set again, so the failing call must have left it large enough for the name.
    dataSize = 22;
    EXPECT_EQ(RegEnumValueW(key_.Get(), 0, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"name");
    // On success the zero is no longer counted, unlike the 5 reported with ERROR_MORE_DATA.
    EXPECT_EQ(nameSize, 4u);
}

TEST_F(Values, DeleteValue)
{
    ASSERT_EQ(key_.SetDword(u"gone", 1), ERROR_SUCCESS);
    // The name matches in another case, and after that both the wide and the narrow form report
    // the value missing.
    EXPECT_EQ(RegDeleteValueW(key_.Get(), u"GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key_.Get(), u"gone"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueA(key_.Get(), "gone"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Values, GetValueExpandsOnRequest)
{
    ::setenv("REGISTRY_TEST_FOLDER", "/data/日本", 1);
    // One variable that is set, one that is not, and a single percent sign: just the first may
    // change.
    ASSERT_EQ(key_.SetString(u"path", u"%REGISTRY_TEST_FOLDER%\\dict %UNSET_NAME_X% 100%", REG_EXPAND_SZ),
              ERROR_SUCCESS);
    char16_t text[64];
    DWORD size = sizeof text;
    DWORD type = 0;
    // Asking for REG_SZ accepts the REG_EXPAND_SZ value, expands it and reports the type as
    // REG_SZ, since nothing is left to expand.
    ASSERT_EQ(RegGetValueW(key_.Get(), nullptr, u"path", RRF_RT_REG_SZ, &type, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::u16string(text), u"/data/日本\\dict %UNSET_NAME_X% 100%");
    EXPECT_EQ(size, (std::u16string(text).size() + 1) * 2);
    size = sizeof text;
    // With RRF_NOEXPAND the stored text and its own type come back. text holds this unexpanded
    // form until the end of the test, which the size computed below depends on.
    ASSERT_EQ(RegGetValueW(key_.Get(), nullptr, u"path", RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    EXPECT_EQ(std::u16string(text), u"%REGISTRY_TEST_FOLDER%\\dict %UNSET_NAME_X% 100%");
    char narrow[64];
    size = sizeof narrow;
    // Reads the same key by its path from the root. The variable's text is converted too, 日本
    // becoming four bytes.
    ASSERT_EQ(RegGetValueA(HKEY_CURRENT_USER, "Software\\Values", "path", RRF_RT_REG_SZ, &type, narrow, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::string(narrow), "/data/\x93\xFA\x96\x7B\\dict %UNSET_NAME_X% 100%");
    // The size needed, without a buffer.
    size = 0;
    ASSERT_EQ(RegGetValueW(key_.Get(), nullptr, u"path", RRF_RT_REG_SZ, &type, nullptr, &size), ERROR_SUCCESS);
    // The stored text has 47 units. The variable with its percent signs takes 22 and its content
    // 8, so 47 - 22 + 8 + 1 for the zero is 34 units, 68 bytes.
    EXPECT_EQ(size, (std::u16string(text).size() - 22 + 8 + 1) * 2);
    char16_t expanded[64];
    // Counts units with the zero: two brackets, 8 for the folder and 1 make 11.
    EXPECT_EQ(ExpandEnvironmentStringsW(u"[%REGISTRY_TEST_FOLDER%]", expanded, 64), 11u);
    EXPECT_EQ(std::u16string(expanded), u"[/data/日本]");
    // The text without its zero would fit in 10 units, but the zero counts, so the size needed is
    // returned again.
    EXPECT_EQ(ExpandEnvironmentStringsW(u"[%REGISTRY_TEST_FOLDER%]", expanded, 10), 11u);
}

TEST_F(Values, GetValueAddsTheMissingZero)
{
    // Stored as 4 bytes with no zero at the end.
    const char16_t unterminated[] = {u'a', u'b'};
    ASSERT_EQ(RegSetValueExW(key_.Get(), u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(unterminated), 4),
              ERROR_SUCCESS);
    char16_t text[8];
    DWORD size = sizeof text;
    ASSERT_EQ(RegGetValueW(key_.Get(), nullptr, u"v", RRF_RT_REG_SZ, nullptr, text, &size), ERROR_SUCCESS);
    // RegGetValue, unlike RegQueryValueEx, returns terminated text: 4 stored bytes and 2 for the
    // zero.
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::u16string(text), u"ab");
    // Enough for the stored bytes but not for the added zero, so the call fails and names the full
    // 6.
    size = 4;
    EXPECT_EQ(RegGetValueW(key_.Get(), nullptr, u"v", RRF_RT_REG_SZ, nullptr, text, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 6u);
}

} // namespace
