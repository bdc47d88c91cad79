/*
 * Pins down how dictionary names, as a client writes them, turn into file names and back into
 * URLs. The fixture's data folder is the root of the paths expected here, so the listing test
 * creates its own files under it before it asks for them. The name tests compare returned values
 * only and need no files on disk.
 */
#include "engine/jaen/pipeline/DictionaryFileNames.h"

#include "engine/jaen/test/SessionFixture.h"

#include <fstream>

namespace jaen {
namespace {

class DictionaryFileNamesTest : public SessionFixture {
protected:
    // Creates the parent folders first, because opening an ofstream does not create them and would
    // fail without a word.
    void Touch(const std::filesystem::path& file)
    {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
};

TEST_F(DictionaryFileNamesTest, FileNamesFollowTheTypeSuffix)
{
    const std::filesystem::path user = Data("JETranslation/USER");
    const struct {
        const char* what;
        std::u16string name;
        std::u16string suffix;
        std::filesystem::path file;
    } cases[] = {
        {"file URL with a lower-case user suffix", u"file:///home/me/WORDS.WQUJE", u".wqUje", user / "WORDS.jud"},
        {"plain name of a memory", u"MEM", u".WQMJE", user / "MEM.tmd"},
        {"folder and extension dropped", u"C:\\dicts\\MEM.WQMJE", u".wqmje", user / "MEM.tmd"},
        {"other suffix kept", u"RULES.PREJE", u".PREJE", user / "RULES.PREJE"},
        {"learning name keeps its underscore", u"LEARN_.WQUJE", u".WQUJE", user / "LEARN_.jud"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EngineDictionaryFileName("JETranslation/USER", c.name, c.suffix), c.file) << c.what;

    // Only the last two parts of this path are compared, so the test leaves open where the TECH
    // folder itself lies.
    const auto technical = EngineDictionaryFileName("TECH", u"file:///x/MEDICAL.WQTJE", u".WQTJE");
    ASSERT_TRUE(technical.has_value());
    EXPECT_EQ(technical->filename(), "MEDICAL.jtd");
    EXPECT_EQ(technical->parent_path().filename(), "TECH");
}

TEST_F(DictionaryFileNamesTest, NamesThatAreNoPlainFileNameGiveNoFile)
{
    // The explicit length 3 keeps the embedded null in the string; built from the pointer alone it
    // would end after "A" and be a plain name.
    for (const std::u16string& name : std::vector<std::u16string>{u"", u".WQUJE", u"..", u"dicts/..", std::u16string(u"A\0B", 3)})
        EXPECT_EQ(EngineDictionaryFileName("JETranslation/USER", name, u".WQUJE"), std::nullopt);
}

TEST_F(DictionaryFileNamesTest, CharacterCheckOfNewNames)
{
    const struct {
        std::u16string name;
        std::uint32_t result;
    } cases[] = {
        {u"MY_DICT2", kNameCharactersAllowed},  {u"", kNameCharactersAllowed},
        {u"MyDict", kNameCharacterRefused},     {u"MY-DICT", kNameCharacterRefused},
        {u"ＭＹ", kNameCharacterRefused},        {u"_MY", kNameUnderscoreAtEdge},
        {u"MY_", kNameUnderscoreAtEdge},        {u"a_", kNameCharacterRefused},
    };
    // The order of the checks shows in "a_": its lower-case letter is reported, not the underscore
    // at its edge. An empty name passes.
    for (const auto& c : cases)
        EXPECT_EQ(CheckDictionaryNameCharacters(c.name), c.result);
}

TEST_F(DictionaryFileNamesTest, ListingsGiveTheFilesOfTheKindAsURLs)
{
    const std::filesystem::path folder = Data("JETranslation/PRE");
    // B is created before A, and A has a lower-case suffix, so the expected list shows that names
    // come sorted, match without regard to case and keep their own spelling.
    Touch(folder / "B.PREJE");
    Touch(folder / "A.preje");
    Touch(folder / "OTHER.PSTJE");
    // A folder whose name carries the suffix must not be listed as a file.
    std::filesystem::create_directories(folder / "SUB.PREJE");
    EXPECT_EQ(ListFolderFiles(folder, u".PREJE"), (std::vector<std::u16string>{u"A.preje", u"B.PREJE"}));
    EXPECT_EQ(ListFolderFiles(folder.string() + "/", u".PREJE"), (std::vector<std::u16string>{u"A.preje", u"B.PREJE"}));
    EXPECT_TRUE(ListFolderFiles("", u".PREJE").empty());
    EXPECT_TRUE(ListFolderFiles(folder / "missing", u".PREJE").empty());

    // The last argument names files to leave out: of A.preje and B.PREJE only the first remains.
    EXPECT_EQ(ListUserDictionaryURLs("JETranslation/PRE", u".PREJE", {u"B.PREJE"}),
              std::vector<std::u16string>{u"file:///A.preje"});
    // The suffix is put in upper case before names are compared or joined, so BUILT with ".wqUje"
    // meets the exclusion "BUILT.WQUJE" and drops out.
    EXPECT_EQ(ToDictionaryURLs({u"WORDS", u"BUILT"}, u".wqUje", {u"BUILT.WQUJE"}),
              std::vector<std::u16string>{u"file:///WORDS.WQUJE"});
    EXPECT_TRUE(ListUserDictionaryURLs("JETranslation/SEF", u".SEFJE", {}).empty());
}

} // namespace
} // namespace jaen
