/*
 * Drives the engine's dictionary file calls through two of its COM interfaces, against the
 * temporary folders its fixture supplies, and checks the answers as well as the files on disk. An
 * answer has two levels: the HRESULT tells whether the call was accepted, and a separate code
 * carries zero or a Win32 error for the file operation. A refused file operation therefore still
 * returns S_OK, and a test has to read both. One interface takes a kind number with the name, the
 * other takes a name alone and works on translation memories.
 */
#include "engine/enja/server/TranslationEngine.h"

#include "engine/enja/services/test/TemporaryDictionaryFolders.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace enja {
namespace {

// Both accessors hand out views of the one object that engine_ owns. The pointers are borrowed and
// add no reference, so they must not outlive the fixture. GoogleTest builds a new fixture for each
// test, which gives each test its own engine.
class EngineDictionaryFiles : public testing::TemporaryDictionaryFolders {
protected:
    // Base classes are constructed before members, so whatever the base constructor arranges is in
    // place when the engine is created. Work done in a SetUp would come after it.
    com::ComPtr<TranslationEngine> engine_ = TranslationEngine::Create(std::vector<std::u16string>{});
    IXQDictionaryInformation* Information() { return engine_.Get(); }
    ITMAEditing* Memories() { return engine_.Get(); }

    // Returns the URLs sorted, so that a caller can compare them without depending on the order of
    // the listing. The checks inside don't stop the test: after a failed read the caller still
    // gets a vector, but the test is already marked as failed.
    std::vector<std::u16string> Available(LONG typeDict)
    {
        com::Variant list;
        // Starts at a value that is not success, so a call that never writes its code can't pass
        // for one that worked.
        INT code = -1;
        EXPECT_EQ(Information()->GetAvailableDictionaries(typeDict, list.Get(), &code), S_OK);
        EXPECT_EQ(code, 0);
        std::vector<std::u16string> names;
        EXPECT_EQ(com::ReadVariantArray(*list.Get(), &names), S_OK);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(EngineDictionaryFiles, CreatesListsRenamesAndDeletesEachKind)
{
    struct Case {
        LONG typeDict;
        const char* folder;
        const char* oldFile;
        const char* newFile;
        std::u16string newURL;
    };
    // Each kind is a single bit with its own folder and suffix: kind 2 turns the name Old into
    // USER/Old.WQUEJ. Kind 128 adds no suffix, so there the entry on disk is named just Old.
    const std::vector<Case> cases{
        {2, "USER", "Old.WQUEJ", "New.WQUEJ", u"file:///New.WQUEJ"},
        {4, "TMA", "Old.WQMEJ", "New.WQMEJ", u"file:///New.WQMEJ"},
        {8, "SEF", "Old.SEFEJ", "New.SEFEJ", u"file:///New.SEFEJ"},
        {16, "PRE", "Old.PREEJ", "New.PREEJ", u"file:///New.PREEJ"},
        {32, "POST", "Old.PSTEJ", "New.PSTEJ", u"file:///New.PSTEJ"},
        {128, "LEARNING", "Old", "New", u"file:///New"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeDict);
        INT code = -1;
        // The later steps all need Old to exist, so a failure here ends the test.
        ASSERT_EQ(Information()->CreateDictionary(c.typeDict, com::Bstr(u"Old").Get(), &code), S_OK);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(std::filesystem::exists(User(c.folder, c.oldFile)));
        // Puts New in the way of the rename. The names present then go from Old and New, through
        // the refused rename, to Old alone after the delete, to New alone after the second rename,
        // and to none at the end.
        EXPECT_EQ(Information()->CreateDictionary(c.typeDict, com::Bstr(u"New").Get(), &code), S_OK);
        // A rename never replaces what is there.
        EXPECT_EQ(Information()->RenameDictionary(c.typeDict, com::Bstr(u"New").Get(), com::Bstr(u"Old").Get(), &code),
                  S_OK);
        EXPECT_EQ(code, static_cast<INT>(ERROR_FILE_EXISTS));
        EXPECT_EQ(Information()->DeleteDictionary(c.typeDict, com::Bstr(u"New").Get(), &code), S_OK);
        EXPECT_EQ(code, 0);
        // The new name comes before the old one in the arguments. Swapped, this call would look
        // for New, which has just been deleted.
        EXPECT_EQ(Information()->RenameDictionary(c.typeDict, com::Bstr(u"New").Get(), com::Bstr(u"Old").Get(), &code),
                  S_OK);
        EXPECT_EQ(code, 0);
        // Comparing the whole list also proves that Old is gone, which a search for New would not.
        EXPECT_EQ(Available(c.typeDict), std::vector<std::u16string>{c.newURL});
        EXPECT_EQ(Information()->DeleteDictionary(c.typeDict, com::Bstr(u"New").Get(), &code), S_OK);
        EXPECT_TRUE(Available(c.typeDict).empty());
    }
}

TEST_F(EngineDictionaryFiles, KindsNotMadeThroughTheEngineAndBadNamesFail)
{
    INT code = -1;
    // 1 and 64 are single bits, yet neither can be created here. 3 combines 1 with 2 and is
    // refused although 2 alone is accepted, so the kind is not treated as a mask in these calls.
    for (LONG typeDict : {1, 64, 0, 3, 256, -1}) {
        SCOPED_TRACE(typeDict);
        EXPECT_EQ(Information()->CreateDictionary(typeDict, com::Bstr(u"x").Get(), &code), E_FAIL);
        EXPECT_EQ(Information()->DeleteDictionary(typeDict, com::Bstr(u"x").Get(), &code), E_FAIL);
        EXPECT_EQ(Information()->RenameDictionary(typeDict, com::Bstr(u"y").Get(), com::Bstr(u"x").Get(), &code),
                  E_FAIL);
        // Starts at 0 so that the -1 must come from the call, which reports a refused kind through
        // the limit and not through the HRESULT.
        INT limit = 0;
        EXPECT_EQ(Information()->LimitNewFileName(typeDict, &limit), S_OK);
        EXPECT_EQ(limit, -1);
    }
    // Listing is more lenient than creating: Available itself expects S_OK and a zero code, so
    // these kinds have to give an empty list and no error.
    EXPECT_TRUE(Available(1).empty());
    EXPECT_TRUE(Available(5).empty());
    EXPECT_EQ(Information()->CreateDictionary(2, nullptr, &code), E_FAIL);
    EXPECT_EQ(Information()->RenameDictionary(2, com::Bstr(u"y").Get(), nullptr, &code), E_FAIL);
    // Kind 128 adds no suffix, so ".." joined to its folder would mean the parent folder. Keep is
    // there to show that the refused delete removed nothing.
    EXPECT_EQ(Information()->CreateDictionary(128, com::Bstr(u"Keep").Get(), &code), S_OK);
    EXPECT_EQ(Information()->CreateDictionary(128, com::Bstr(u"..").Get(), &code), S_OK);
    EXPECT_EQ(code, static_cast<INT>(ERROR_INVALID_NAME));
    EXPECT_EQ(Information()->DeleteDictionary(128, com::Bstr(u"..").Get(), &code), S_OK);
    EXPECT_EQ(code, static_cast<INT>(ERROR_INVALID_NAME));
    EXPECT_TRUE(std::filesystem::exists(User("LEARNING", "Keep")));
    INT limit = 0;
    EXPECT_EQ(Information()->LimitNewFileName(128, &limit), S_OK);
    EXPECT_EQ(limit, 32);
    // The code still holds ERROR_INVALID_NAME from the delete, so the zero checked next has to be
    // written by this call.
    EXPECT_EQ(Information()->IsValidNewFileName(2, com::Bstr(u"a/b\\c").Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
}

TEST_F(EngineDictionaryFiles, PathsAndDictionaryNames)
{
    com::Bstr text;
    // Only the stem of the given path counts: C:\other\Medical.txt loses its folder and its .txt,
    // then gets the USER folder and the suffix of kind 2.
    EXPECT_EQ(Information()->GetDictionaryFilePath(2, com::Bstr(u"C:\\other\\Medical.txt").Get(),
                                                   text.ReleaseAndGetAddressOf()),
              S_OK);
    EXPECT_EQ(std::filesystem::path(text.String()), User("USER", "Medical.WQUEJ"));
    // A combined kind succeeds with an empty text. The path from the call before is released as
    // the address is taken, so it can't be mistaken for this answer.
    EXPECT_EQ(Information()->GetDictionaryFilePath(3, com::Bstr(u"Medical").Get(), text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(text.Empty());
    struct Case {
        LONG typeDict;
        std::u16string name;
        std::u16string mangled;
    };
    // A name with a folder loses both folder and extension, while a bare name is taken whole. That
    // is why Medical.WQUEJ on its own ends up with the suffix twice. Kind 1 gets the builtin
    // scheme in place of file. The test creates none of these dictionaries.
    const std::vector<Case> cases{
        {2, u"C:\\x\\Medical.WQUEJ", u"file:///Medical.WQUEJ"},
        {2, u"Medical", u"file:///Medical.WQUEJ"},
        {2, u"Medical.WQUEJ", u"file:///Medical.WQUEJ.WQUEJ"},
        {1, u"Main", u"builtin://Main.SDEJ"},
        {64, u"Unlisted", u"file:///Unlisted.TD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Information()->GetDictionaryMangledName(c.typeDict, com::Bstr(c.name).Get(),
                                                          text.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(text.View(), c.mangled);
    }
}

TEST_F(EngineDictionaryFiles, TranslationMemoriesAndErrorTexts)
{
    INT code = -1;
    EXPECT_EQ(Memories()->CreateDictionary(com::Bstr(u"Memory").Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
    // A duplicate is an accepted call with a refused file operation, hence S_OK with an error
    // code. Removing a missing memory below follows the same rule, whereas a null name fails the
    // HRESULT itself.
    EXPECT_EQ(Memories()->CreateDictionary(com::Bstr(u"Memory").Get(), &code), S_OK);
    EXPECT_EQ(code, static_cast<INT>(ERROR_FILE_EXISTS));
    com::Variant list;
    EXPECT_EQ(Memories()->GetDictionariesList(list.Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
    std::vector<std::u16string> names;
    EXPECT_EQ(com::ReadVariantArray(*list.Get(), &names), S_OK);
    EXPECT_EQ(names, std::vector<std::u16string>{u"file:///Memory.WQMEJ"});
    com::Bstr path;
    EXPECT_EQ(Memories()->GetFullPath(com::Bstr(u"Memory").Get(), path.ReleaseAndGetAddressOf(), &code), S_OK);
    EXPECT_EQ(std::filesystem::path(path.String()), User("TMA", "Memory.WQMEJ"));
    EXPECT_EQ(Memories()->GetFullPath(nullptr, path.ReleaseAndGetAddressOf(), &code), E_FAIL);
    EXPECT_EQ(Memories()->RemoveDictionary(com::Bstr(u"Memory").Get(), &code), S_OK);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Memories()->RemoveDictionary(com::Bstr(u"Memory").Get(), &code), S_OK);
    EXPECT_EQ(code, static_cast<INT>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(Memories()->AddEntry(com::Bstr(u"Memory").Get(), nullptr, nullptr, &code), E_NOTIMPL);

    struct Message {
        INT code;
        const char16_t* language;
        std::u16string text;
    };
    // The two large codes have texts in two languages, and only the exact spelling "English"
    // selects the English one; "english" and null both get Japanese. The small codes are Win32
    // errors, and their text is English even when Japanese is asked for.
    const std::vector<Message> messages{
        {0x20000000, u"English", u"GetAvailableDictionaries() Error"},
        {0x20000000, u"english", u"GetAvailableDictionaries() に失敗"},
        {0x20000001, u"English", u"CreateNewUserDictionary() Error"},
        {0x20000001, nullptr, u"CreateNewUserDictionary() に失敗"},
        {80, u"English", u"The file exists."},
        {2, u"Japanese", u"The system cannot find the file specified."},
    };
    for (const Message& m : messages) {
        com::Bstr text;
        // The temporary Bstr lives to the end of the full expression, so its pointer stays valid
        // throughout the call.
        EXPECT_EQ(Information()->GetErrorMessage(m.code, m.language == nullptr ? nullptr : com::Bstr(m.language).Get(),
                                                 text.ReleaseAndGetAddressOf()),
                  S_OK);
        EXPECT_EQ(text.View(), m.text);
    }
    com::Bstr text;
    EXPECT_EQ(Information()->GetErrorMessage(99999, nullptr, text.ReleaseAndGetAddressOf()), E_FAIL);
    // Code 2 has a text in the table above, but this interface answers it with success and an
    // empty string.
    EXPECT_EQ(Memories()->GetErrorMessage(2, text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_TRUE(text.Empty());
}

} // namespace
} // namespace enja
