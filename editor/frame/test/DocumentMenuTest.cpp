/*
 * Checks how the document menu is cut down for missing companion programs and which menu and
 * strings the document template loads. The menus are XML trees, which the helpers flatten into
 * text with one line per entry and two blanks per level. A trimmed menu can then be compared with
 * the original's outline from which the same lines have been cut as text, so an entry lost by
 * mistake shows as well as one left in. The template test looks up its expected menu through the
 * same helper as the trimming tests.
 */
#include "editor/frame/DocumentMenuTrim.h"
#include "editor/frame/FrameResources.h"
#include "editor/frame/MyDocTemplate.h"
#include "editor/frame/test/FrameFixture.h"

#include "platform/ui/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor {
namespace {

using testing::InterfaceLanguage;

// Keeps elements only, so that white space and comments between the entries neither count as
// entries nor appear in the outline.
std::vector<xml::Node> Elements(const xml::Node& node)
{
    std::vector<xml::Node> elements;
    for (const xml::Node& child : node.ChildNodes()) {
        if (child.Type() == xml::NodeType::Element)
            elements.push_back(child);
    }
    return elements;
}

// The menu's entries by nesting: "popup text" lines, items by number, "-" for separators,
// two blanks more for each level.
void Outline(const xml::Node& node, const std::string& indent, std::string& out)
{
    // Whatever is neither a separator nor an item is taken as a popup and entered one level
    // deeper. An item 33031 directly in a top-level popup gives the line "  33031", one in a
    // submenu of it has four blanks. A missing attribute gives an empty text, not a failure.
    for (const xml::Node& entry : Elements(node)) {
        if (entry.Name() == u"separator")
            out += indent + "-\n";
        else if (entry.Name() == u"item")
            out += indent + QString::fromStdU16String(entry.Attribute(u"id").value_or(u"")).toStdString() + "\n";
        else {
            out += indent + QString::fromStdU16String(entry.Attribute(u"text").value_or(u"")).toStdString() + "\n";
            Outline(entry, indent + "  ", out);
        }
    }
}

std::string Outline(const xml::Node& menu)
{
    std::string out;
    Outline(menu, "", out);
    return out;
}

std::vector<std::string> TopLevelTexts(const xml::Node& menu)
{
    std::vector<std::string> texts;
    for (const xml::Node& entry : Elements(menu))
        texts.push_back(QString::fromStdU16String(entry.Attribute(u"text").value_or(u"")).toStdString());
    return texts;
}

xml::Node DocumentMenu(int language)
{
    // The frame's resources have to be in use before the lookup by name can find the menu.
    UseFrameResources();
    return ui::FindResourceByName(ui::ResourceSet::Menu, ui::ResourceName(IDR_DOCUMENT_MENU, language));
}

// The newline makes the number match to its end, so a longer number that begins with the same
// digits is not taken for it.
bool Holds(const std::string& outline, const std::string& line)
{
    return outline.find(line + "\n") != std::string::npos;
}

// Takes out of the outline the popup whose first line is `first` and whose last is `last`,
// with its own line before them.
void ErasePopup(std::string& outline, const std::string& first, const std::string& last)
{
    const std::size_t entries = outline.find(first);
    // An ASSERT leaves only this function, which is why it returns nothing; the caller goes on and
    // its comparison then fails as well.
    ASSERT_NE(entries, std::string::npos);
    // The character before entries is the newline that ends the popup's own line, so the search
    // starts one further back and finds the end of the line before. In "A\n  B\n    6107\n"
    // entries is 6, the newline found is at 1 and the cut starts at 2, with the line of B. Had the
    // popup been the first line, npos + 1 would give 0.
    const std::size_t popup = outline.rfind('\n', entries - 2) + 1;
    outline.erase(popup, outline.find(last, entries) + last.size() - popup);
}

// The first three fields are what the trimming is given; the rest is what must come out: the
// number of top-level menus, and whether the entries 33031, 6107 and 33400 are still there.
struct TrimCase {
    int language;
    bool viewer;
    bool trados;
    std::size_t menus;
    bool lightLookUp;
    bool tradosToolbarMenu;
    bool tradosMenu;
};

TEST(DocumentMenuTrimTest, LeavesOutTheEntriesOfMissingCompanionsOnly)
{
    // The viewer decides about 33031 alone, Trados about the popups of 6107 and 33400. The latter
    // is a top-level menu found only in Japanese, so that menu bar goes from 11 to 10 without
    // Trados while the English one stays at 10.
    const TrimCase cases[] = {
        {0, true, true, 10, true, true, false},   {0, false, false, 10, false, false, false},
        {0, true, false, 10, true, false, false}, {1, true, true, 11, true, true, true},
        {1, false, true, 11, false, true, true},  {1, true, false, 10, true, false, false},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.language << " viewer " << c.viewer << " trados " << c.trados);
        const xml::Node menu = DocumentMenu(c.language);
        ASSERT_TRUE(menu);
        const std::unique_ptr<xml::Document> trimmed = TrimDocumentMenu(menu, c.viewer, c.trados);
        const xml::Node result = trimmed->DocumentElement();
        const std::string outline = Outline(result);
        EXPECT_EQ(Elements(result).size(), c.menus);
        EXPECT_EQ(Holds(outline, "  33031"), c.lightLookUp);
        EXPECT_EQ(Holds(outline, "    6107"), c.tradosToolbarMenu);
        EXPECT_EQ(Holds(outline, "  33400"), c.tradosMenu);
        // Nothing else changes: what remains is the original without the left-out entries.
        std::string expected = Outline(menu);
        // The 8 characters are two blanks, five digits and the newline.
        if (!c.lightLookUp)
            expected.erase(expected.find("  33031\n"), 8);
        if (!c.tradosToolbarMenu)
            ErasePopup(expected, "    6107\n", "    6109\n");
        // The English menu has no such popup even before trimming, so there is nothing to cut and
        // ErasePopup would fail.
        if (!c.tradosMenu && c.language == 1)
            ErasePopup(expected, "  33400\n", "  33407\n");
        EXPECT_EQ(outline, expected);
        EXPECT_EQ(TopLevelTexts(result).back(), TopLevelTexts(menu).back());
    }
}

TEST(DocumentMenuTrimTest, TheEnglishMenuKeepsItsOptionsMenuWithoutTrados)
{
    // Only the popup inside a top-level menu goes here, so all ten names must remain in their
    // order.
    const std::unique_ptr<xml::Document> trimmed = TrimDocumentMenu(DocumentMenu(0), true, false);
    const std::vector<std::string> texts = TopLevelTexts(trimmed->DocumentElement());
    EXPECT_EQ(texts, (std::vector<std::string>{"&File", "&Edit", "&View", "&PreEdit", "&Translation", "&Dictionaries",
                                               "Po&stEdit", "&Options", "&Window", "&Help"}));
}

TEST(MyDocTemplateTest, LoadsTheDocumentStringAndTheMenuOfTheLanguageWithJapaneseForOthers)
{
    for (const int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        InterfaceLanguage scope(language);
        // No frame or view is made in this test, so the two factories can be empty.
        MyDocTemplate docTemplate({}, {});
        docTemplate.LoadTemplate();
        EXPECT_EQ(docTemplate.GetDocString(ui::DocTemplate::docName), QStringLiteral("untitled"));
        EXPECT_EQ(docTemplate.GetDocString(ui::DocTemplate::filterExt), QStringLiteral(".tad"));
        EXPECT_EQ(docTemplate.GetDocString(ui::DocTemplate::regFileTypeId),
                  QStringLiteral("WQDeroveravozEzuzezeve.Document"));
        // A string the template lacks is reported as no value, which differs from an empty string.
        EXPECT_FALSE(docTemplate.GetDocString(ui::DocTemplate::windowTitle).has_value());
        ASSERT_TRUE(docTemplate.Menu());
        // Language 2 has to give the very menu of language 1.
        EXPECT_EQ(docTemplate.Menu(), DocumentMenu(language == 0 ? 0 : 1));
    }
}

} // namespace
} // namespace editor
