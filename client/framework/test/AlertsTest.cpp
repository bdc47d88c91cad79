#include "client/framework/Alerts.h"

#include "AlertCapture.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using namespace client::testing;

class AlertsTest : public ::testing::Test {
protected:
    TestApplicationInfo info;
    AlertCapture capture;
};

TEST_F(AlertsTest, TemplateMinusOneReturnsTwoAndShowsNothing)
{
    EXPECT_EQ(ShowAlert(-1, u"text"), 2);
    EXPECT_TRUE(capture.shown.empty());
}

TEST_F(AlertsTest, TemplateNamesFollowTheInterfaceLanguage)
{
    const std::pair<int, const char*> cases[] = {{0, "304+0*10000"}, {1, "304+1*10000"}, {2, "304+2*10000"}};
    for (const auto& [language, name] : cases) {
        LanguageScope scope(language);
        EXPECT_EQ(LocalizedDialogTemplateName(304), name);
        ShowAlert(304, u"x");
        ASSERT_FALSE(capture.shown.empty());
        EXPECT_EQ(capture.shown.back().templateName, name);
    }
}

TEST_F(AlertsTest, AMissingTemplateGivesMinusOneWithoutShowing)
{
    EXPECT_EQ(ShowAlert(2023, u"x"), -1);
    EXPECT_TRUE(capture.shown.empty());
}

TEST_F(AlertsTest, CaptionsCarryTheTitleInEachLanguage)
{
    const std::pair<int, std::u16string> cases[] = {
        {0, u"Quillmark Framework Test Error"},
        {1, u"エラー：Quillmark Framework Test"},
        {2, u"Error de Quillmark Framework Test"},
    };
    for (const auto& [language, caption] : cases) {
        LanguageScope scope(language);
        ShowAlert(304, u"x");
        EXPECT_EQ(capture.shown.back().caption, caption);
    }
    info.productName.reset();
    info.internalName = "Quillmark %s%d";
    ShowAlert(302, u"x");
    EXPECT_EQ(capture.shown.back().caption, u"Quillmark %s%d") << "the title is never a format";
}

TEST_F(AlertsTest, OnlyTheFirstPlaceholderOfEachKindIsFilled)
{
    const ProgramTemplates own(R"(<dialog id="9001" icon="information" caption="%s">
        <static id="-1" text="^0 and ^0, ^1 and ^1"/><button id="1" text="Use ^0" default="1"/><button id="7" text="^1"/>
      </dialog>)");
    ShowAlert(9001, u"A", u"B");
    const AlertContent& content = capture.shown.back();
    EXPECT_EQ(content.text, u"A and ^0, B and ^1");
    EXPECT_EQ(content.buttons, (std::vector<AlertButton>{{1, u"Use A", true}, {7, u"B"}}));

    ShowAlert(9001, u"x^1y", u"B");
    EXPECT_EQ(capture.shown.back().text, u"xBy and ^0, ^1 and ^1") << "a ^1 of the first argument comes first";
}

TEST_F(AlertsTest, TheAnswerIsTheButtonThatEndedTheAlert)
{
    capture.answer = [](const AlertContent& content) {
        for (const AlertButton& button : content.buttons) {
            if (button.label == u"No" || button.label == u"いいえ")
                return button.id;
        }
        return content.buttons.front().id;
    };
    EXPECT_EQ(ShowAlert(310, u"Replace?"), 2);
    {
        LanguageScope scope(1);
        EXPECT_EQ(ShowAlert(310, u"Replace?"), 2);
        EXPECT_EQ(capture.shown.back().icon, AlertIcon::Question);
    }
    const ProgramTemplates own(R"(<dialog id="9002" icon="warning" caption="%s">
        <static id="-1" text="^0"/><button id="1" text="OK" default="1"/><button id="7" text="No"/></dialog>)");
    EXPECT_EQ(ShowAlert(9002, u"Go on?"), 7);
}

TEST_F(AlertsTest, TheSharedTemplatesInEachLanguageAndAProgramsOwnFirst)
{
    for (int language : {0, 1, 2}) {
        LanguageScope scope(language);
        for (int id = 300; id <= 310; ++id) {
            const std::optional<AlertTemplate> found = FindAlertTemplate(LocalizedDialogTemplateName(id));
            ASSERT_TRUE(found.has_value()) << id << " in language " << language;
            EXPECT_FALSE(found->text.empty()) << id;
            EXPECT_FALSE(found->buttons.empty()) << id;
        }
    }
    {
        LanguageScope spanish(2);
        const std::optional<AlertTemplate> replace = FindAlertTemplate("308+2*10000");
        ASSERT_TRUE(replace.has_value());
        EXPECT_EQ(replace->icon, AlertIcon::Information);
        EXPECT_EQ(replace->text, u"^0\nEste archivo ya existe.\n¿Reemplazar el archivo existente? ");
        EXPECT_EQ(replace->buttons, (std::vector<AlertButton>{{1, u"&Sí", true}, {2, u"&No"}}));
    }
    const ProgramTemplates own(R"(<dialog id="304" icon="warning" caption="%s"><static id="-1" text="Own: ^0"/>
        <button id="1" text="OK"/></dialog>)");
    ShowAlert(304, u"x");
    EXPECT_EQ(capture.shown.back().text, u"Own: x");
    EXPECT_EQ(capture.shown.back().icon, AlertIcon::Warning);
    EXPECT_FALSE(FindAlertTemplate("9003+0*10000").has_value());
}

TEST_F(AlertsTest, AFailingPresenterBeepsAndGivesTwo)
{
    capture.answer = [](const AlertContent&) -> int { throw std::runtime_error("no window"); };
    EXPECT_EQ(ShowAlert(304, u"x"), 2);
}

TEST(SubstituteMessageArgsTest, EveryPlaceholderInOrder)
{
    struct Case {
        std::u16string text;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"^0, ^1, ^0", u"A, B, A"},
        {u"^2^3", u"CD"},
        {u"no placeholders", u"no placeholders"},
        {u"^^00", u"^A0"},
        {u"^4 ^", u"^4 ^"},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituteMessageArgs(c.text, u"A", u"B", u"C", u"D"), c.expected);
    EXPECT_EQ(SubstituteMessageArgs(u"^0", u"^0^0"), u"^0^0") << "a replacement is not searched again";
    EXPECT_EQ(SubstituteMessageArgs(u"^0 ^1", u"^1"), u" ") << "but a later placeholder step sees it";
    EXPECT_EQ(ReplaceAll(u"aaa", u"a", u"aa"), u"aaaaaa");
    EXPECT_EQ(ReplaceAll(u"abc", u"", u"x"), u"abc");
}

} // namespace
} // namespace client
