/*
 * Checks the small helpers for byte strings, applet titles, rectangles, dictionary identifiers,
 * code pages, client errors and COM start-up. The tests are independent of each other and mostly
 * compare tables of inputs with expected results. Conversions without a code page are expected to
 * agree with code page 932, so the results depend on the ANSI code page in force. The last test
 * enters a COM apartment on its thread and leaves it again.
 */
#include "client/engine/AppletNames.h"
#include "common/services/DictionaryIDTable.h"
#include "common/services/EngineClientErrors.h"
#include "common/services/NarrowStrings.h"
#include "client/engine/Rect.h"
#include "common/services/StringConversion.h"
#include "common/services/SystemEntryPoints.h"

#include "platform/com/Activation.h"
#include "platform/com/LocalServer.h"

#include <gtest/gtest.h>

#include <string>

namespace client {
namespace {

TEST(NarrowStringsTest, CaseBlindEquality)
{
    EXPECT_TRUE(StringsEqualNoCase("RegServer", "REGSERVER"));
    EXPECT_TRUE(StringsEqualNoCase("", ""));
    EXPECT_FALSE(StringsEqualNoCase("RegServer", "RegServerX"));
    EXPECT_FALSE(StringsEqualNoCase("\x82\x60", "\x82\x81")) << "full-width letters are not folded";
}

TEST(NarrowStringsTest, TrailingBlanksGoButNotTheSecondByteOfACharacter)
{
    // Blanks, tabs and line ends go from the end only, and a text of blanks becomes empty. A blank
    // is removed even right after a lead byte, as in "\x82\x20".
    const std::pair<std::string, std::string> cases[] = {
        {"flag  \t\r\n", "flag"},
        {"  lead", "  lead"},
        {"   ", ""},
        {"", ""},
        {"\x82\x20", "\x82"},
        {"\x93\xfa\x96\x7b ", "\x93\xfa\x96\x7b"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(TrimTrailingSpaces(text), trimmed) << text;
    // A trail byte with the high bit set ends the scan, so a blank before it stays.
    EXPECT_EQ(TrimTrailingSpaces("x \x81\x81"), "x \x81\x81");
    // The byte 0xA0 is not taken for a blank, so the scan stops there and the blank before it
    // stays as well.
    EXPECT_EQ(TrimTrailingSpaces("x \xa0 "), "x \xa0");
}

TEST(NarrowStringsTest, RightSubstring)
{
    // A count beyond the length gives the whole string instead of an error.
    EXPECT_EQ(RightSubstring("document.qmd", 4), ".qmd");
    EXPECT_EQ(RightSubstring("abc", 3), "abc");
    EXPECT_EQ(RightSubstring("abc", 10), "abc");
    EXPECT_EQ(RightSubstring("abc", 0), "");
}

TEST(AppletNamesTest, TitlesOfTheFiveApplets)
{
    // Names must match exactly. A different case, a trailing blank or an empty name finds no title
    // and comes back as given.
    const std::pair<const char*, const char*> cases[] = {
        {"User Dictionary Editor", "Quillmark User Dictionary Editor"},
        {"Dictionary Browser", "Quillmark Dictionary Browser"},
        {"Fuzzy Match Editor", "Quillmark Fuzzy Match Editor"},
        {"TMA Browser", "Quillmark TMA Browser"},
        {"Alternate Sentence Chooser", "Quillmark Alternate Sentence Chooser"},
        {"tma browser", "tma browser"},
        {"TMA Browser ", "TMA Browser "},
        {"", ""},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(GetAppletWindowTitle(name), title);
}

TEST(RectTest, ClampRectToArea)
{
    // A rectangle that fits is moved and keeps its size: 200 wide at -50 moves to 0 through 200.
    // One that is too large is cut to the area, so 2000 wide becomes 800.
    const std::pair<RECT, RECT> cases[] = {
        {{-50, 10, 150, 110}, {0, 10, 200, 110}},
        {{700, 500, 1000, 700}, {500, 400, 800, 600}},
        {{0, 0, 2000, 100}, {0, 0, 800, 100}},
        {{100, 100, 200, 200}, {100, 100, 200, 200}},
        {{-10, -10, 900, 700}, {0, 0, 800, 600}},
    };
    for (const auto& [given, expected] : cases) {
        RECT rect = given;
        ClampRectToArea(rect, 0, 0, 800, 600);
        EXPECT_EQ(rect, expected) << given.left << "," << given.top << "," << given.right << "," << given.bottom;
    }
    // With an area that does not begin at 0, 0 the rectangle moves to the area's corner and stays
    // 50 by 50.
    RECT offset{0, 0, 50, 50};
    ClampRectToArea(offset, 100, 200, 400, 500);
    EXPECT_EQ(offset, (RECT{100, 200, 150, 250}));
}

TEST(DictionaryIDTableTest, FindsBothWaysAndHandsOutUnusedIdentifiers)
{
    DictionaryIDTable table;
    EXPECT_FALSE(table.Find("A"));
    table.Add("B", 0);
    table.Add("C", 2);
    // A name may be added again under another identifier. Find keeps giving the first, while
    // FindName knows both.
    table.Add("B", 5);
    std::int32_t id = -1;
    ASSERT_TRUE(table.Find("B", &id));
    EXPECT_EQ(id, 0) << "the first entry of a name wins";
    EXPECT_FALSE(table.Find("b"));
    std::string name;
    ASSERT_TRUE(table.FindName(2, &name));
    EXPECT_EQ(name, "C");
    EXPECT_TRUE(table.FindName(5));
    // A failed search leaves the output string as it was, hence "C" again below.
    EXPECT_FALSE(table.FindName(1, &name));
    EXPECT_EQ(name, "C");

    // Three entries make the search start at 3, although 1 is free. "E" starts at 4, and "F"
    // starts at 5, which is taken, and gets 6.
    EXPECT_EQ(table.AddWithNewID("D"), 3) << "the smallest free identifier from the entry count";
    EXPECT_EQ(table.AddWithNewID("E"), 4);
    EXPECT_EQ(table.AddWithNewID("F"), 6) << "5 is taken";
    EXPECT_EQ(table.Size(), 6u);
    // Identifiers are listed in the order they were added, not sorted.
    EXPECT_EQ(table.IDs(), (std::vector<std::int32_t>{0, 2, 5, 3, 4, 6}));
}

TEST(StringConversionTest, NarrowAndWideInTheAnsiAndOtherCodePages)
{
    EXPECT_EQ(NarrowToWideString("\x93\xfa\x96\x7b"), u"日本");
    EXPECT_EQ(NarrowToWideString("\x93\xfa\x96\x7b", 932), u"日本");
    EXPECT_EQ(NarrowToWideString("caf\xe9", 1252), u"café");
    EXPECT_EQ(NarrowToWideString(std::string_view("ab\0cd", 5)), u"ab") << "up to the first zero";
    EXPECT_EQ(WideToNarrow(u"日本"), "\x93\xfa\x96\x7b");
    EXPECT_EQ(WideToNarrowCodePage(u"café", 1252), "caf\xe9");
    EXPECT_EQ(WideToNarrowCodePage(u"日本", 65001), "\xe6\x97\xa5\xe6\x9c\xac");
    EXPECT_EQ(WideToNarrow(std::u16string_view(u"ab\0cd", 5)), "ab");
    // An unknown code page gives an empty string in both directions, not an exception.
    EXPECT_EQ(NarrowToWideString("abc", 4242), u"");
    EXPECT_EQ(WideToNarrowCodePage(u"abc", 4242), "");
}

TEST(StringConversionTest, LongTextsConvertLikeShortOnes)
{
    // The result must not depend on the length, so two neighbouring lengths and a much longer one
    // are tried.
    for (std::size_t length : {10000u, 10001u, 30000u}) {
        const std::string narrow(length, 'x');
        EXPECT_EQ(NarrowToWideString(narrow), std::u16string(length, u'x'));
        EXPECT_EQ(WideToNarrow(std::u16string(length, u'x')), narrow);
    }
}

TEST(EngineClientErrorsTest, EachErrorIsCaughtByItsBaseAndKeepsItsField)
{
    try {
        throw TranslationEngineCreationError_CannotBeStarted(-2147467259);
    } catch (const TranslationEngineCreationError& error) {
        // The error is caught by reference, so the derived part is still there; had it been
        // sliced, this cast would throw.
        EXPECT_EQ(dynamic_cast<const TranslationEngineCreationError_CannotBeStarted&>(error).ErrorCode(), -2147467259);
    }
    EXPECT_EQ(TranslationEngineCreationError_CannotBeStarted().ErrorCode(), -1);
    try {
        throw AppletCreationError_CannotBeFound("TMA Browser");
    } catch (const AppletCreationError& error) {
        EXPECT_EQ(error.AppletName(), "TMA Browser");
    }
    EXPECT_THROW(throw TranslationPreferencesCreationError_NotSupported(), TranslationPreferencesCreationError);
    EXPECT_EQ(CodePageNotInstalledException(51949).CodePage(), 51949);
}

TEST(SystemEntryPointsTest, TheObjectLayerAlwaysHasThem)
{
    // The first argument is not null here, and the call must succeed all the same. If it fails,
    // the test ends before CoUninitialize, which is right because a failed start must not be
    // balanced.
    ASSERT_TRUE(SUCCEEDED(CoInitializeExIfAvailable(reinterpret_cast<void*>(1), COINIT_APARTMENTTHREADED)));
    // The thread is already in a single-threaded apartment, so the other mode is refused. A
    // refused call adds no count, which is why one CoUninitialize is enough.
    EXPECT_EQ(CoInitializeExIfAvailable(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    EXPECT_EQ(CoSuspendClassObjectsIfAvailable(), S_OK);
    // Undoes the suspension above, so class objects are not left suspended for later code in the
    // process.
    CoResumeClassObjects();
    CoUninitialize();
}

} // namespace
} // namespace client
