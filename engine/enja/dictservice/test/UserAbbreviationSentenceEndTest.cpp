// A word the user adds to a user dictionary counts in the word lists of the dictionaries
// it is combined with: a composite asks the user's lists beside the others, and an
// abbreviation that can use up its period keeps a sentence whole.
#include "engine/enja/dict/CompositeDictionary.h"
#include "engine/enja/dictservice/UDFileEJROT.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"
#include "engine/enja/front/test/SentenceTestSupport.h"
#include "engine/enja/userdict/DictionaryRep_EX_50UserDict.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace enja {
namespace {

class UserAbbreviation : public ::testing::Test {
protected:
    // A new user dictionary file of its own holding the nouns.
    Dictionary_EX UserDictionaryWith(std::initializer_list<const char16_t*> nouns)
    {
        const std::string name = "user" + std::to_string(++files_) + ".WQUEJ";
        com::ComPtr<IDispatch> object = OpenSharedUDFile(folder_ / name, 0);
        com::ComPtr<IUDFile> file;
        object->QueryInterface(IID_IUDFile, file.ReleaseAndGetVoidAddress());
        for (const char16_t* noun : nouns)
            EXPECT_EQ(file->AddEntry(test::Group(test::Noun(noun)).Get(), nullptr), S_OK);
        return NewUserDictionary(object.Get(), true);
    }

    TempFolder folder_;
    int files_ = 0;
};

TEST_F(UserAbbreviation, CountsInTheCompositesLists)
{
    // The temporary dictionary offers no lists of its own: the one user dictionary's lists
    // are the composite's.
    Dictionary_EX alone = NewComposite({test::WordListDictionary(), UserDictionaryWith({u"misc."})});
    ASSERT_NE(alone.GetCanUseUpPeriodInterface(), nullptr);
    EXPECT_TRUE(alone.GetCanUseUpPeriodInterface()->Contains("misc."));
    EXPECT_FALSE(alone.GetCanUseUpPeriodInterface()->Contains("approx."));

    // Two user dictionaries: the composite looks a word up through both.
    Dictionary_EX both = NewComposite({UserDictionaryWith({u"misc."}), UserDictionaryWith({u"approx.", u"sushi"})});
    for (const char* word : {"misc.", "approx."}) {
        EXPECT_TRUE(both.GetCanUseUpPeriodInterface()->Contains(word)) << word;
        EXPECT_TRUE(both.GetSingleWordsWithPeriodsInterface()->Contains(word)) << word;
    }
    EXPECT_TRUE(both.GetLowerCaseWordsInterface()->Contains("Sushi"));
    EXPECT_FALSE(both.GetLowerCaseWordsInterface()->Contains("Pears"));
}

TEST_F(UserAbbreviation, KeepsASentenceWhole)
{
    const struct {
        const char* what;
        std::initializer_list<const char16_t*> userNouns;
        const char16_t* text;
        const char* sentences;
    } cases[] = {
        {"no user word", {}, u"Bring tools (misc.) Then start.", "Bring tools (misc.) | Then start."},
        {"the user's abbreviation", {u"misc."}, u"Bring tools (misc.) Then start.", "Bring tools (misc.) Then start."},
        {"a user word without a period", {u"misc"}, u"Bring tools (misc.) Then start.",
         "Bring tools (misc.) | Then start."},
        {"the compiled list still counts", {u"misc."}, u"Bring tools (etc.) Then start.",
         "Bring tools (etc.) Then start."},
    };
    for (const auto& c : cases) {
        const auto settings = test::WithDictionaries({test::WordListDictionary(), UserDictionaryWith(c.userNouns)});
        EXPECT_EQ(test::SentencesOf(c.text, settings), c.sentences) << c.what;
    }
}

} // namespace
} // namespace enja
