/*
 * Checks which style names are refused as in use or unusable, and which are accepted. Each case of
 * a table goes through `ValidateTyped`, which takes UTF-16 and on success hands back the code page
 * 932 name; that name then goes through the narrow `Validate` as well. The styles in use come from
 * `PairStyles`, and a last test adds one to the map after the check was built. Messages are
 * compared whole, so a changed wording fails here.
 */
#include "styles/StyleNameCheck.h"

#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace styles {
namespace {

constexpr std::u16string_view kInUseEnglish = u"This style is already exists.";
constexpr std::u16string_view kInUseJapanese = u"指定された名前の翻訳スタイルは既に存在します。";
constexpr std::u16string_view kUnusableEnglish = u"The style name contains characters that cannot be used.";
constexpr std::u16string_view kUnusableJapanese = u"翻訳スタイル名に使用できない文字が含まれています。";

// The default style is stored under the empty name. The other keys are code page 932 bytes, the
// form `Validate` takes. Preferences stay empty because no test here reads them.
StyleMap PairStyles()
{
    StyleMap styles;
    // "Ｍａｎｕａｌ", full-width, in Shift-JIS.
    for (const char* name : {"", "Legal", "\x82\x6C\x82\x81\x82\x8E\x82\x95\x82\x81\x82\x8C"})
        styles.emplace(name, StyleEntry{name, {}});
    return styles;
}

enum class Outcome { Accepted, InUse, Unusable };

struct Case {
    int language;
    std::u16string typed;
    Outcome outcome;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << "language " << c.language << ", \"" << text::ToUtf8(c.typed) << '"';
}

class StyleNames : public ::testing::TestWithParam<Case> {};

TEST_P(StyleNames, AreCheckedAgainstTheReservedAndTheUsedNames)
{
    const Case& c = GetParam();
    const StyleMap styles = PairStyles();
    const StyleNameCheck check(styles, c.language);
    // No case types this text, so finding it afterwards shows that a refusal left the output
    // alone.
    std::string name = "unchanged";
    std::u16string message;
    const bool accepted = check.ValidateTyped(c.typed, name, message);
    EXPECT_EQ(accepted, c.outcome == Outcome::Accepted);
    switch (c.outcome) {
    case Outcome::Accepted:
        EXPECT_EQ(name, text::FromUtf16Strict(c.typed, 932));
        EXPECT_TRUE(message.empty());
        // The narrow form passes the same check.
        EXPECT_TRUE(check.Validate(name, message));
        break;
    case Outcome::InUse:
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(message, c.language == 0 ? kInUseEnglish : kInUseJapanese);
        break;
    case Outcome::Unusable:
        EXPECT_EQ(name, "unchanged");
        EXPECT_EQ(message, c.language == 0 ? kUnusableEnglish : kUnusableJapanese);
        break;
    }
}

// In language 0 "Default" and "in Document" are taken in any ASCII case, and in language 1 their
// Japanese counterparts are; each language accepts the other's words. Eight underscores are
// refused in both languages, while seven pass in language 0.
INSTANTIATE_TEST_SUITE_P(
    ByInterfaceLanguage, StyleNames,
    ::testing::Values(
        Case{0, u"", Outcome::InUse}, Case{1, u"", Outcome::InUse},
        Case{0, u"________", Outcome::InUse}, Case{1, u"________", Outcome::InUse},
        Case{0, u"!!!!!!!!", Outcome::InUse}, Case{1, u"!!!!!!!!", Outcome::InUse},
        Case{0, u"_______", Outcome::Accepted},
        Case{0, u"Default", Outcome::InUse}, Case{0, u"default", Outcome::InUse}, Case{0, u"DEFAULT", Outcome::InUse},
        Case{1, u"Default", Outcome::Accepted}, Case{1, u"標準設定", Outcome::InUse},
        Case{0, u"標準設定", Outcome::Accepted},
        Case{0, u"in Document", Outcome::InUse}, Case{0, u"IN DOCUMENT", Outcome::InUse},
        Case{1, u"in Document", Outcome::Accepted}, Case{1, u"文書固有", Outcome::InUse},
        Case{0, u"文書固有", Outcome::Accepted},
        // Existing names as the registry compares value names.
        Case{0, u"Legal", Outcome::InUse}, Case{1, u"legal", Outcome::InUse}, Case{0, u"LEGAL", Outcome::InUse},
        Case{0, u"Ｍａｎｕａｌ", Outcome::InUse}, Case{0, u"ｍａｎｕａｌ", Outcome::InUse},
        Case{1, u"ＭＡＮＵＡＬ", Outcome::InUse},
        // Full-width and ASCII letters are different names to the registry.
        Case{0, u"Ｌｅｇａｌ", Outcome::Accepted}, Case{0, u"Manual", Outcome::Accepted},
        Case{0, u"Legal2", Outcome::Accepted}, Case{1, u"契約書", Outcome::Accepted},
        Case{0, u"Tab\tName", Outcome::Accepted},
        // Characters code page 932 cannot hold, and a NUL.
        Case{0, u"한국어", Outcome::Unusable}, Case{1, u"Caf\u00e9", Outcome::Unusable},
        Case{0, std::u16string(u"a\0b", 3), Outcome::Unusable}));

TEST(StyleNameCheck, FollowsTheStylesOfTheMapAsTheyChange)
{
    StyleMap styles = PairStyles();
    // The check is built before "MANUALS" is added, yet refuses "Manuals" afterwards: it looks
    // into the caller's map at each call instead of keeping a copy. The map must therefore outlive
    // the check.
    const StyleNameCheck check(styles, 0);
    std::u16string message;
    EXPECT_TRUE(check.Validate("Manuals", message));
    styles.emplace("MANUALS", StyleEntry{"MANUALS", {}});
    EXPECT_FALSE(check.Validate("Manuals", message));
    EXPECT_EQ(message, kInUseEnglish);
}

} // namespace
} // namespace styles
