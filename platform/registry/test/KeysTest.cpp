/*
 * Pins down how keys behave: creating, opening, naming, listing, deleting, access rights, handles
 * and the figures of RegQueryInfoKey. A test builds the keys it needs in the fixture's registry,
 * mostly through RegKey, and calls the Reg functions directly where the exact buffer sizes,
 * dispositions or null arguments matter. SubKeys lists a key's children for comparison with an
 * expected list, which checks the order along with the contents. Name supplies one key name in
 * both encodings, so that a single test can run the same steps through the W and the A calls.
 */
#include "TestRegistry.h"

#include "platform/base/Types.h"
#include "platform/registry/RegKey.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A new fixture object, and with it a new registry_, is made for each test, so the keys left by
// one test are not meant to be met by the next.
class Keys : public ::testing::Test {
protected:
    TestRegistry registry_;
};

// Asks for index 0, 1, 2 and so on until ERROR_NO_MORE_ITEMS. Any other error is recorded as a
// test failure and ends the loop, which would otherwise go on asking.
std::vector<std::u16string> SubKeys(HKEY key)
{
    std::vector<std::u16string> names;
    for (DWORD i = 0;; ++i) {
        char16_t name[256];
        // Set anew for each name, because the call replaces the buffer's size with the length of
        // the name. 256 has room for the longest name, 255 characters, and its terminating zero.
        DWORD size = 256;
        const LONG rc = RegEnumKeyExW(key, i, name, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        EXPECT_EQ(rc, ERROR_SUCCESS);
        if (rc != ERROR_SUCCESS)
            break;
        // After success, size is the length without the zero, so it can be used directly as the
        // string's length.
        names.emplace_back(name, size);
    }
    return names;
}

TEST_F(Keys, CreateReportsWhetherTheKeyWasNew)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Quillmark_Corp\\KMaxV4\\CommonPreferences", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The same path in another case must find the key made above, not create a second one beside
    // it.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"software\\QUILLMARK_CORP\\kmaxv4\\CommonPreferences", 0, nullptr,
                              REG_OPTION_NON_VOLATILE, KEY_READ, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_F(Keys, OpenOfAMissingKeyIsFileNotFound)
{
    // Starts as a non-null value, so the null expected below can only have been written by the
    // failing call.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
}

// Two rules that have to hold together: a name is stored as it was first written, while look-ups
// compare upcased names.
TEST_F(Keys, NamesKeepTheirCaseAndMatchWithoutIt)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\MixedCase\\Straße\\ｆｕｌｌ"), ERROR_SUCCESS);
    registry::RegKey again;
    // Windows' upcasing: full-width letters too, while ß has no one-letter uppercase.
    EXPECT_EQ(again.Open(HKEY_CURRENT_USER, u"SOFTWARE\\mixedcase\\STRAßE\\ＦＵＬＬ"), ERROR_SUCCESS);
    // Upcasing goes letter by letter, so ß does not become SS and this path names a key that does
    // not exist.
    EXPECT_EQ(again.Open(HKEY_CURRENT_USER, u"Software\\MixedCase\\STRASSE"), ERROR_FILE_NOT_FOUND);
    registry::RegKey parent;
    ASSERT_EQ(parent.Open(HKEY_CURRENT_USER, u"Software\\MixedCase"), ERROR_SUCCESS);
    // The key was also opened as STRAßE, but the listing must give the spelling it was created
    // with.
    EXPECT_EQ(SubKeys(parent.Get()), std::vector<std::u16string>{u"Straße"});
}

// In a file path, "Dots\..\." would lead back to Dots. Here it must create a key named ".." and,
// inside that, one named ".".
TEST_F(Keys, DotsAreOrdinaryNames)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Dots\\..\\."), ERROR_SUCCESS);
    registry::RegKey parent;
    ASSERT_EQ(parent.Open(HKEY_CURRENT_USER, u"Software\\Dots"), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(parent.Get()), std::vector<std::u16string>{u".."});
    ASSERT_EQ(parent.Open(HKEY_CURRENT_USER, u"Software\\Dots\\.."), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(parent.Get()), std::vector<std::u16string>{u"."});
    // If "." meant the current key, this would open Software itself.
    EXPECT_EQ(parent.Open(HKEY_CURRENT_USER, u"Software\\."), ERROR_FILE_NOT_FOUND);
}

// A path is refused when one of its parts is empty, too long or contains a NUL. The last case
// passes the length 12 explicitly (8 for Software, 1 for the backslash, 3 for a, NUL and b), as a
// string measured up to its first zero would end at the a.
TEST_F(Keys, BadKeyPathsAreRefused)
{
    HKEY key = nullptr;
    const std::u16string longName(256, u'k');
    // The empty part is tried in the middle, at the front and at the end, followed by a name of
    // 256 characters, one more than allowed.
    for (const std::u16string& path : {std::u16string(u"Software\\\\Twice"), std::u16string(u"\\Software"),
                                       std::u16string(u"Software\\"), u"Software\\" + longName}) {
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_INVALID_PARAMETER);
        // Opening must answer ERROR_INVALID_PARAMETER as well, and not ERROR_FILE_NOT_FOUND: the
        // path is judged before anything is looked up.
        EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_INVALID_PARAMETER);
    }
    // 255 characters is the longest name.
    registry::RegKey longest;
    EXPECT_EQ(longest.Create(HKEY_CURRENT_USER, u"Software\\" + std::u16string(255, u'k')), ERROR_SUCCESS);
    // A NUL inside a name given with its length.
    EXPECT_EQ(longest.Create(HKEY_CURRENT_USER, std::u16string(u"Software\\a\0b", 12)), ERROR_INVALID_PARAMETER);
}

TEST_F(Keys, EnumerationIsInUpcasedOrderAndStable)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Order"), ERROR_SUCCESS);
    // Created out of order and in mixed case. By plain character codes Delta would come before
    // alpha2, as capitals precede small letters; by upcased names ALPHA, ALPHA2, BETA, DELTA,
    // GAMMA is the order.
    for (const char16_t* name : {u"beta", u"Alpha", u"gamma", u"Delta", u"alpha2"}) {
        registry::RegKey child;
        ASSERT_EQ(child.Create(key.Get(), name), ERROR_SUCCESS);
    }
    const std::vector<std::u16string> expected{u"Alpha", u"alpha2", u"beta", u"Delta", u"gamma"};
    EXPECT_EQ(SubKeys(key.Get()), expected);
    // Asked a second time, since callers enumerate by index and rely on an index meaning the same
    // key as long as nothing changes.
    EXPECT_EQ(SubKeys(key.Get()), expected);
    std::vector<std::u16string> names;
    ASSERT_EQ(key.SubKeyNames(names), ERROR_SUCCESS);
    EXPECT_EQ(names, expected);
}

TEST_F(Keys, EnumerationWithAShortBufferCopiesNothing)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Short\\Eleven1234"), ERROR_SUCCESS);
    // Create left the handle on the child; the listing needs its parent.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Short"), ERROR_SUCCESS);
    char16_t name[11];
    // The filler shows whether a failing call has touched the buffer.
    std::fill(std::begin(name), std::end(name), u'#');
    // Eleven1234 has 10 characters and needs 11 with its zero. A size of 10 is therefore one too
    // small: the call reports 11 and copies nothing. With 11 it succeeds and reports 10, the
    // length without the zero.
    DWORD size = 10;
    EXPECT_EQ(RegEnumKeyExW(key.Get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(name[0], u'#');
    size = 11;
    EXPECT_EQ(RegEnumKeyExW(key.Get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::u16string(name), u"Eleven1234");
    char narrow[11];
    size = 10;
    EXPECT_EQ(RegEnumKeyExA(key.Get(), 0, narrow, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    size = 11;
    EXPECT_EQ(RegEnumKeyExA(key.Get(), 0, narrow, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::string(narrow), "Eleven1234");
    // There is one sub-key, so index 1 is already past the end, which is reported even though the
    // buffer is large enough.
    size = 11;
    EXPECT_EQ(RegEnumKeyExA(key.Get(), 1, narrow, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
}

// Deletion has to go from the bottom up: Parent is refused while Child exists and is accepted once
// Child is gone. RegDeleteTree is the call that takes a whole branch.
TEST_F(Keys, DeleteKeyRefusesAKeyWithSubKeys)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Parent\\Child"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent\\Child"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent\\Child"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\Parent"), ERROR_SUCCESS);
    // An empty name means the key of the handle itself, here a root key, which may not be deleted.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED);
}

// Covers both uses of RegDeleteTree: with a name, that key and all below it go; with null, the key
// of the handle stays and is emptied.
TEST_F(Keys, DeleteTreeRemovesEverythingBelow)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Tree\\A\\B\\C"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"deep", u"x"), ERROR_SUCCESS);
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Tree\\A"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword(u"shallow", 1), ERROR_SUCCESS);
    // A sibling whose name begins with the deleted key's name stays.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Tree\\A B"), ERROR_SUCCESS);
    // Compared as path text, "A B" and "AB" both sort between "A" and "A\B", because the space and
    // the B come before the backslash. A deletion by prefix or by a simple range would take them
    // too.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Tree\\AB"), ERROR_SUCCESS);

    // Given in lower case, so the deletion has to match names without regard to case, as opening
    // does.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Tree\\a"), ERROR_SUCCESS);
    registry::RegKey tree;
    ASSERT_EQ(tree.Open(HKEY_CURRENT_USER, u"Software\\Tree"), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(tree.Get()), (std::vector<std::u16string>{u"A B", u"AB"}));
    EXPECT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Tree\\A\\B\\C"), ERROR_FILE_NOT_FOUND);
    // Re-created, it holds nothing of before.
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Tree\\A\\B\\C"), ERROR_SUCCESS);
    std::u16string text;
    // A value left behind by the deletion would turn up again under the new key of the same path.
    EXPECT_EQ(key.QueryString(u"deep", text), ERROR_FILE_NOT_FOUND);

    // With no sub-key named, the key stays and loses what it holds.
    registry::RegKey writable;
    ASSERT_EQ(writable.Open(HKEY_CURRENT_USER, u"Software\\Tree", KEY_ALL_ACCESS), ERROR_SUCCESS);
    ASSERT_EQ(writable.SetString(u"v", u"x"), ERROR_SUCCESS);
    // The tree handle was opened without asking for more than the default access, which does not
    // allow deleting; the handle with KEY_ALL_ACCESS may.
    EXPECT_EQ(RegDeleteTreeW(tree.Get(), nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteTreeW(writable.Get(), nullptr), ERROR_SUCCESS);
    // Starting at 9, so that the zeros checked below must come from the call.
    DWORD subKeys = 9, values = 9;
    ASSERT_EQ(RegQueryInfoKeyW(writable.Get(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 0u);
    EXPECT_EQ(values, 0u);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Nothing"), ERROR_FILE_NOT_FOUND);
}

// A key name as both kinds of call take it: UTF-16 for the W calls, code page 932 for the A
// calls; null stays null.
class Name {
public:
    Name(const char16_t* wide) : wide_(wide), narrow_(wide != nullptr ? text::FromUtf16(wide, CP_ACP) : "") {}
    const char16_t* W() const { return wide_; }
    // A null name gives null here, although narrow_ is then an empty string: the calls tell "no
    // name" from "empty name".
    const char* A() const { return wide_ != nullptr ? narrow_.c_str() : nullptr; }

private:
    // Not a copy: the text must outlive this object, as the literals used below do.
    const char16_t* wide_;
    std::string narrow_;
};

// Runs the same steps first through the W calls and then through the A calls, expecting the same
// results. The Japanese names would come out wrong if an A call skipped the conversion from code
// page 932. The first pass has to remove what it made, or the second would find its keys already
// there.
TEST_F(Keys, TheNarrowKeyCallsDoWhatTheWideOnesDo)
{
    for (const bool narrow : {false, true}) {
        SCOPED_TRACE(narrow ? "A calls" : "W calls");
        const Name none(nullptr);
        const Name sub(u"Software\\キー\\サブ");
        const Name top(u"software\\キー");
        const Name fresh(u"新しい");
        const Name leaf(u"サブ");
        HKEY key = nullptr;
        HKEY other = nullptr;
        DWORD disposition = 0;
        // Creates キー and サブ in one call; the missing parents of the last key are made along the
        // way.
        ASSERT_EQ(narrow ? RegCreateKeyA(HKEY_CURRENT_USER, sub.A(), &other) : RegCreateKeyW(HKEY_CURRENT_USER, sub.W(), &other),
                  ERROR_SUCCESS);
        RegCloseKey(other);
        ASSERT_EQ(narrow ? RegOpenKeyExA(HKEY_CURRENT_USER, top.A(), 0, KEY_ALL_ACCESS, &key)
                         : RegOpenKeyExW(HKEY_CURRENT_USER, top.W(), 0, KEY_ALL_ACCESS, &key),
                  ERROR_SUCCESS);
        EXPECT_EQ(SubKeys(key), std::vector<std::u16string>{u"サブ"});
        EXPECT_EQ(narrow ? RegOpenKeyA(HKEY_CURRENT_USER, sub.A(), &other) : RegOpenKeyW(HKEY_CURRENT_USER, sub.W(), &other),
                  ERROR_SUCCESS);
        RegCloseKey(other);

        // No name: the key itself, except where a name is required.
        EXPECT_EQ(narrow ? RegOpenKeyExA(key, none.A(), 0, KEY_READ, &other) : RegOpenKeyExW(key, none.W(), 0, KEY_READ, &other),
                  ERROR_SUCCESS);
        RegCloseKey(other);
        EXPECT_EQ(narrow ? RegOpenKeyA(key, none.A(), &other) : RegOpenKeyW(key, none.W(), &other), ERROR_SUCCESS);
        RegCloseKey(other);
        // RegCreateKey without a name opens the key itself, whereas RegCreateKeyEx, just below,
        // refuses a null name with ERROR_INVALID_PARAMETER. The two are not interchangeable here.
        EXPECT_EQ(narrow ? RegCreateKeyA(key, none.A(), &other) : RegCreateKeyW(key, none.W(), &other), ERROR_SUCCESS);
        RegCloseKey(other);
        EXPECT_EQ(narrow ? RegCreateKeyExA(key, none.A(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr)
                         : RegCreateKeyExW(key, none.W(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr),
                  ERROR_INVALID_PARAMETER);
        // Without a name, RegDeleteKey is refused too; the key of the handle must not be removed
        // by accident.
        EXPECT_EQ(narrow ? RegDeleteKeyA(key, none.A()) : RegDeleteKeyW(key, none.W()), ERROR_INVALID_PARAMETER);

        ASSERT_EQ(narrow ? RegCreateKeyExA(key, fresh.A(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, &disposition)
                         : RegCreateKeyExW(key, fresh.W(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, &disposition),
                  ERROR_SUCCESS);
        // Holds in the second pass only because the first one deleted the whole branch.
        EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
        RegCloseKey(other);
        // サブ comes first because katakana have lower UTF-16 codes than 新; creation order plays no
        // part.
        EXPECT_EQ(SubKeys(key), (std::vector<std::u16string>{u"サブ", u"新しい"}));

        EXPECT_EQ(narrow ? RegDeleteKeyA(HKEY_CURRENT_USER, top.A()) : RegDeleteKeyW(HKEY_CURRENT_USER, top.W()),
                  ERROR_ACCESS_DENIED);
        EXPECT_EQ(narrow ? RegDeleteKeyA(key, leaf.A()) : RegDeleteKeyW(key, leaf.W()), ERROR_SUCCESS);
        EXPECT_EQ(narrow ? RegDeleteKeyA(key, leaf.A()) : RegDeleteKeyW(key, leaf.W()), ERROR_FILE_NOT_FOUND);
        // Empties the key but leaves it in place, so the handle can still be listed afterwards.
        EXPECT_EQ(narrow ? RegDeleteTreeA(key, none.A()) : RegDeleteTreeW(key, none.W()), ERROR_SUCCESS);
        EXPECT_EQ(SubKeys(key), std::vector<std::u16string>{});
        RegCloseKey(key);
        // Removes キー itself, clearing the ground for the second pass; repeating the call proves
        // that it is gone.
        EXPECT_EQ(narrow ? RegDeleteTreeA(HKEY_CURRENT_USER, top.A()) : RegDeleteTreeW(HKEY_CURRENT_USER, top.W()),
                  ERROR_SUCCESS);
        EXPECT_EQ(narrow ? RegDeleteTreeA(HKEY_CURRENT_USER, top.A()) : RegDeleteTreeW(HKEY_CURRENT_USER, top.W()),
                  ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(narrow ? RegOpenKeyA(HKEY_CURRENT_USER, top.A(), &other) : RegOpenKeyW(HKEY_CURRENT_USER, top.W(), &other),
                  ERROR_FILE_NOT_FOUND);
    }
}

// A handle belongs to the key it was opened on, not to that key's path. Once the key is deleted
// the handle stays dead, even when a key is created again at the same path.
TEST_F(Keys, AHandleToADeletedKeyReportsIt)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Doomed\\Inner"), ERROR_SUCCESS);
    registry::RegKey outer;
    ASSERT_EQ(outer.Open(HKEY_CURRENT_USER, u"Software\\Doomed", KEY_ALL_ACCESS), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, u"Software\\Doomed"), ERROR_SUCCESS);
    std::u16string text;
    // Inner was deleted as part of the branch and not by name, yet its handle must report the
    // deletion just like the handle of the key that was named.
    EXPECT_EQ(key.QueryString(u"x", text), ERROR_KEY_DELETED);
    EXPECT_EQ(key.SetString(u"x", u"y"), ERROR_KEY_DELETED);
    EXPECT_EQ(outer.SetString(u"x", u"y"), ERROR_KEY_DELETED);
    registry::RegKey child;
    EXPECT_EQ(child.Create(outer.Get(), u"New"), ERROR_KEY_DELETED);
    // A key of the same name made afresh is another key.
    ASSERT_EQ(child.Create(HKEY_CURRENT_USER, u"Software\\Doomed"), ERROR_SUCCESS);
    // The old handle must not write into the new key, while the handle from the new Create works
    // normally.
    EXPECT_EQ(outer.SetString(u"x", u"y"), ERROR_KEY_DELETED);
    EXPECT_EQ(child.SetString(u"x", u"y"), ERROR_SUCCESS);
    // Reads through the old handle do not reach the new key's contents.
    registry::RegKey inner;
    ASSERT_EQ(inner.Create(HKEY_CURRENT_USER, u"Software\\Doomed\\Inner"), ERROR_SUCCESS);
    // Inner exists again under the new Doomed, so an implementation that looked up the path would
    // find it; through the old handle it must stay out of reach.
    EXPECT_EQ(inner.Open(outer.Get(), u"Inner"), ERROR_KEY_DELETED);
    EXPECT_EQ(outer.QueryString(u"x", text), ERROR_KEY_DELETED);
    std::vector<std::u16string> names;
    EXPECT_EQ(outer.SubKeyNames(names), ERROR_KEY_DELETED);
    char16_t name[16];
    DWORD size = 16;
    EXPECT_EQ(RegEnumKeyExW(outer.Get(), 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
}

// Rights are those asked for when the handle was opened. The same key is opened again with
// different rights, and what is allowed changes with the handle, not with the key.
TEST_F(Keys, AccessIsCheckedAgainstTheHandle)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Access"), ERROR_SUCCESS);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Access", KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(key.SetString(u"v", u"x"), ERROR_ACCESS_DENIED);
    registry::RegKey child;
    EXPECT_EQ(child.Create(key.Get(), u"New"), ERROR_ACCESS_DENIED);
    // The right to set values does not include reading them: the write succeeds and the query that
    // follows is refused.
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Access", KEY_SET_VALUE), ERROR_SUCCESS);
    EXPECT_EQ(key.SetString(u"v", u"x"), ERROR_SUCCESS);
    std::u16string text;
    EXPECT_EQ(key.QueryString(u"v", text), ERROR_ACCESS_DENIED);
}

TEST_F(Keys, NamesAreListedWithTheRightThatEachListNeeds)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Listed\\Child"), ERROR_SUCCESS);
    ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Listed", KEY_SET_VALUE), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"value", u"x"), ERROR_SUCCESS);
    // One access right, with the result expected from listing sub-keys and from listing values.
    struct Case {
        REGSAM access;
        LSTATUS subKeys;
        LSTATUS values;
    };
    // Sub-key names need KEY_ENUMERATE_SUB_KEYS and value names need KEY_QUERY_VALUE, neither
    // standing in for the other; KEY_READ contains both.
    for (const Case& c : {Case{KEY_ENUMERATE_SUB_KEYS, ERROR_SUCCESS, ERROR_ACCESS_DENIED},
                          Case{KEY_QUERY_VALUE, ERROR_ACCESS_DENIED, ERROR_SUCCESS},
                          Case{KEY_READ, ERROR_SUCCESS, ERROR_SUCCESS}}) {
        SCOPED_TRACE(c.access);
        ASSERT_EQ(key.Open(HKEY_CURRENT_USER, u"Software\\Listed", c.access), ERROR_SUCCESS);
        std::vector<std::u16string> names;
        EXPECT_EQ(key.SubKeyNames(names), c.subKeys);
        // A refused listing must also leave the list empty, not just return an error.
        EXPECT_EQ(names, c.subKeys == ERROR_SUCCESS ? std::vector<std::u16string>{u"Child"}
                                                    : std::vector<std::u16string>{});
        // Emptied so that the sub-key names just read cannot be mistaken for names that ValueNames
        // added.
        names.clear();
        EXPECT_EQ(key.ValueNames(names), c.values);
        EXPECT_EQ(names, c.values == ERROR_SUCCESS ? std::vector<std::u16string>{u"value"}
                                                   : std::vector<std::u16string>{});
    }
}

TEST_F(Keys, ClosedAndUnknownHandlesAreRefused)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Handles", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A second close of the same handle is an error, as is a query through it: closing ends the
    // handle's life.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"v", nullptr, &type, nullptr, nullptr), ERROR_INVALID_HANDLE);
    // A number that was never handed out as a handle has to be refused with an error, not followed
    // as a pointer.
    EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(0x1234), u"v", nullptr, &type, nullptr, nullptr),
              ERROR_INVALID_HANDLE);
    // A root key is not opened by the caller, and closing it simply succeeds.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(Keys, OpeningTheSameKeyAgainGivesAnotherHandle)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Again"), ERROR_SUCCESS);
    HKEY same = nullptr;
    // With no sub-key named, the handle's own key is opened again, under a separate handle with
    // its own rights.
    ASSERT_EQ(RegOpenKeyExW(key.Get(), nullptr, 0, KEY_READ, &same), ERROR_SUCCESS);
    EXPECT_NE(same, key.Get());
    ASSERT_EQ(key.SetString(u"v", u"x"), ERROR_SUCCESS);
    DWORD size = 0;
    // The value was set through the first handle and must be visible through the second. Without a
    // data buffer the call gives just the size: "x" and its zero are 2 characters of 2 bytes, so
    // 4.
    EXPECT_EQ(RegQueryValueExW(same, u"v", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    RegCloseKey(same);
}

// HKEY_CLASSES_ROOT and HKLM\SOFTWARE\Classes must be the same key: what is written through one is
// read through the other. The per-user Classes key takes no part in it.
TEST_F(Keys, ClassesRootIsTheMachinesSoftwareClasses)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CLASSES_ROOT, u"EngineLocator.Locator\\CLSID"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"", u"{356345BF-2C88-404A-AF41-4C274D3CBE88}"), ERROR_SUCCESS);
    registry::RegKey machine;
    ASSERT_EQ(machine.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Classes\\EngineLocator.Locator\\CLSID"), ERROR_SUCCESS);
    std::u16string text;
    ASSERT_EQ(machine.QueryString(u"", text), ERROR_SUCCESS);
    EXPECT_EQ(text, u"{356345BF-2C88-404A-AF41-4C274D3CBE88}");
    EXPECT_EQ(machine.Open(HKEY_CURRENT_USER, u"Software\\Classes\\EngineLocator.Locator"), ERROR_FILE_NOT_FOUND);
}

TEST_F(Keys, QueryInfoCountsAndMeasures)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, u"Software\\Info"), ERROR_SUCCESS);
    registry::RegKey child;
    ASSERT_EQ(child.Create(key.Get(), u"Short"), ERROR_SUCCESS);
    // Six characters, against five for Short, so this name sets the longest sub-key length in both
    // encodings.
    ASSERT_EQ(child.Create(key.Get(), u"日本語のキー"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(u"name", u"0123456789"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword(u"a longer name", 5), ERROR_SUCCESS);
    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
    FILETIME written{};
    // Name lengths are in characters without the zero, data sizes in bytes with it. "a longer
    // name" has 13 characters; "0123456789" takes (10 + 1) * 2 = 22 bytes, more than the 4 of the
    // DWORD.
    ASSERT_EQ(RegQueryInfoKeyW(key.Get(), nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                               &maxValueName, &maxValue, nullptr, &written),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 2u);
    EXPECT_EQ(maxSubKey, 6u);
    EXPECT_EQ(values, 2u);
    EXPECT_EQ(maxValueName, 13u);
    EXPECT_EQ(maxValue, 22u);
    // FILETIME counts steps of 100 nanoseconds since 1601, so a present-day time has a non-zero
    // upper half; zero would mean that no time was filled in.
    EXPECT_GT(written.dwHighDateTime, 0u);
    // The A call has to measure names as they would be handed out in code page 932, or a caller
    // would allocate too small a buffer from its answer.
    ASSERT_EQ(RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                               &maxValueName, &maxValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(maxSubKey, 12u); // six double-byte characters in code page 932
}

TEST_F(Keys, FlushSucceeds)
{
    registry::RegKey key;
    ASSERT_EQ(key.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Flush"), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword(u"v", 1), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key.Get()), ERROR_SUCCESS);
    // A root key can be flushed directly as well, without opening a handle first.
    EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
}

} // namespace
