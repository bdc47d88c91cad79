#include "engine/enja/services/DictionaryFileNames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace enja {
namespace {

TEST(DictionaryFileNames, TheBaseNameDropsFolderAndExtension)
{
    const std::vector<std::pair<std::u16string, std::u16string>> cases{
        {u"file:///C:\\Data\\Medical.WQUEJ", u"Medical"},
        {u"/home/user/Law.td", u"Law"},
        {u"builtin://Quillmark E to J Dictionary.sdej", u"Quillmark E to J Dictionary"},
        {u"a.b.wqmej", u"a.b"},
        {u"NoSuffix", u"NoSuffix"},
        {u"C:Drive.wquej", u"Drive"},
        {u"ab:c.wquej", u"ab:c"},
        {u"folder/", u""},
    };
    for (const auto& [name, base] : cases)
        EXPECT_EQ(FileBaseName(name), base);
}

TEST(DictionaryFileNames, FileURLsGetTheirPrefixOnce)
{
    EXPECT_EQ(ToFileURL(u"Medical.WQUEJ"), u"file:///Medical.WQUEJ");
    EXPECT_EQ(ToFileURL(u"file:///Medical.WQUEJ"), u"file:///Medical.WQUEJ");
    EXPECT_EQ(ToFileURL(u"File:///Medical.WQUEJ"), u"file:///File:///Medical.WQUEJ");
    EXPECT_EQ(ToFileURL(u""), u"file:///");
}

struct MangledCase {
    std::u16string name;
    std::u16string suffix;
    std::u16string mangled;
};

TEST(DictionaryFileNames, NamedDictionariesGetTheirDictionaryNames)
{
    const TechDictTable techDicts{{u"Med01.TD", u"Law.TD"}, {u"Medicine", u"Law and Order"}};
    const std::vector<MangledCase> cases{
        {u"C:\\x\\Medical.WQUEJ", u".WQUEJ", u"file:///Medical.WQUEJ"},
        {u"/home/user/Medical.wquej", u".WQUEJ", u"file:///Medical.WQUEJ"},
        {u"Medical", u".WQUEJ", u"file:///Medical.WQUEJ"},
        {u"Medical.WQUEJ", u".WQUEJ", u"file:///Medical.WQUEJ.WQUEJ"},
        {u"Main", u".SDEJ", u"builtin://Main.SDEJ"},
        {u"medicine", u".TD", u"file:///Med01.TD"},
        {u"LAW AND ORDER", u".TD", u"file:///Law.TD"},
        {u"Unknown", u".TD", u"file:///Unknown.TD"},
        {u"Medicine", u".WQMEJ", u"file:///Medicine.WQMEJ"},
        {u"Set", u"", u"file:///Set"},
    };
    for (const MangledCase& c : cases)
        EXPECT_EQ(MangledDictionaryName(c.name, c.suffix, techDicts), c.mangled);
}

} // namespace
} // namespace enja
