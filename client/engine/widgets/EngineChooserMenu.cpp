/*
 * Builds the two forms of the language-pair menu: a flat one with a picture per pair, and one with
 * a submenu per source language. In both, Refresh lets the base class reload the pair list,
 * empties the menu and fills it again. An entry's command is kFirstChooserEntry plus the pair's
 * index in pairs_, whichever form shows it, so one handler serves both. Pairs beyond
 * kMaxChooserEntries are left out.
 */
#include "client/engine/widgets/EngineChooserMenu.h"

#include "client/engine/LanguagePairNames.h"
#include "common/services/StringConversion.h"
#include "client/engine/widgets/ChooserResources.h"
#include "client/engine/widgets/MenuItems.h"
#include "client/engine/OptionChooser_.h"
#include "common/prefs/UILanguage.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QPainter>

#include <algorithm>
#include <string_view>

namespace client {

namespace {

// One language's wording in the three interface languages. `language` is the key and has to match
// the pair's language name exactly, letter case included.
struct LanguageLabel {
    std::string_view language;
    std::u16string_view english;
    std::u16string_view japanese;
    std::u16string_view spanish;
    // Appended after the Japanese direction word, because the Japanese name has no Latin letter to
    // serve as the access key.
    std::u16string_view japaneseKey;
};

// "&" marks the access key. Each key letter occurs once in the table, so a new language needs one
// that is still free; the Spanish names have none.
constexpr LanguageLabel kLanguageLabels[] = {
    {"English", u"&English", u"英語", u"Inglés", u"(&E)"},
    {"Japanese", u"&Japanese", u"日本語", u"Japonés", u"(&J)"},
    {"Spanish", u"&Spanish", u"スペイン語", u"Español", u"(&S)"},
    {"Korean", u"&Korean", u"韓国語", u"Coreano", u"(&K)"},
    {"Arabic", u"&Arabic", u"アラビア語", u"Árabe", u"(&A)"},
    {"French", u"&French", u"フランス語", u"Francés", u"(&F)"},
    {"German", u"&German", u"ドイツ語", u"Alemán", u"(&G)"},
    {"Chinese", u"&Chinese", u"中国語", u"Chino", u"(&C)"},
    {"Russian", u"&Russian", u"ロシア語", u"Ruso", u"(&R)"},
    {"Italian", u"&Italian", u"イタリア語", u"Italiano", u"(&I)"},
    {"Portuguese", u"&Portuguese", u"ポルトガル語", u"Portugués", u"(&P)"},
    {"PigLatin", u"Pig&Latin", u"ピグラテン", u"PigLatin", u"(&L)"},
};

// The item's picture after the check-mark column, so that the current pair shows the check
// mark and every picture keeps its place.
QPixmap ItemIcon(const QPixmap& bitmap, const QPixmap& check, bool checked)
{
    // A 12 x 12 check and a 28 x 16 picture give an icon of 42 x 16, with the check 2 pixels down
    // and the picture starting at x = 14.
    QPixmap icon(check.width() + 2 + bitmap.width(), std::max(check.height(), bitmap.height()));
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    if (checked && !check.isNull()) {
        // Converted to a format with alpha so that single pixels can be made transparent. Only
        // exact white is replaced; a nearly white pixel stays visible.
        QImage mark = check.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < mark.height(); ++y) {
            for (int x = 0; x < mark.width(); ++x) {
                if (mark.pixel(x, y) == qRgb(255, 255, 255)) {
                    mark.setPixel(x, y, qRgba(0, 0, 0, 0));
                }
            }
        }
        painter.drawImage(0, (icon.height() - mark.height()) / 2, mark);
    }
    painter.drawPixmap(check.width() + 2, 0, bitmap);
    return icon;
}

} // namespace

// For "English" as the source this gives "From &English", "英語から(&E)" or "Inglés", and as the
// target "To &English", "英語へ(&E)" or again "Inglés": the Spanish label does not show the
// direction. A language missing from the table appears under its own name, without direction or
// access key.
std::u16string LanguageMenuLabel(const std::string& language, bool isSource)
{
    const auto* found = std::find_if(std::begin(kLanguageLabels), std::end(kLanguageLabels),
                                     [&](const LanguageLabel& label) { return label.language == language; });
    if (found == std::end(kLanguageLabels)) {
        return NarrowToWideString(language);
    }
    switch (UILanguageIndex) {
    case eUILanguageEnglish:
        return (isSource ? u"From " : u"To ") + std::u16string(found->english);
    case eUILanguageJapanese:
        return std::u16string(found->japanese) + (isSource ? u"から" : u"へ") + std::u16string(found->japaneseKey);
    default:
        return std::u16string(found->spanish);
    }
}

EngineChooserMenu::EngineChooserMenu(QWidget* parent)
    : QMenu(parent), parentWindow_(parent), checkBitmap_(LoadCheckBitmap())
{
}

void EngineChooserMenu::Refresh()
{
    // Comes first, because the items are made from the list, the current pair and the enabled
    // flags it brings up to date.
    EngineChooser_::Refresh();
    clear();
    // Emptied together with the actions, whose data are indexes into these two lists.
    itemBitmaps_.clear();
    itemTexts_.clear();
    AddPairItems(0);
    AddExtraItems();
}

void EngineChooserMenu::InsertItem(int position, UINT flags, unsigned id, const std::u16string& text,
                                   const QPixmap& bitmap)
{
    if (bitmap.isNull()) {
        // Qt takes a single "&" as an access key mark, so it is doubled to appear as itself: "A&B"
        // is passed as "A&&B".
        InsertMenuAction(*this, position, flags, id,
                         QString::fromStdU16String(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        return;
    }
    itemBitmaps_.push_back(bitmap);
    itemTexts_.push_back(text);
    QAction* action = InsertMenuAction(*this, position, flags, id, QString::fromStdU16String(text),
                                       QIcon(ItemIcon(bitmap, checkBitmap_, (flags & MF_CHECKED) != 0)));
    // Both lists grow together, so one index finds an item's text and picture. It counts picture
    // items only: if the first pair has no picture, the second gets 0.
    action->setData(static_cast<int>(itemTexts_.size() - 1));
}

void EngineChooserMenu::AddPairItems(int firstPosition)
{
    const std::size_t count = std::min(pairs_.size(), kMaxChooserEntries);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string& pair = pairs_[index];
        // pairEnabled_ runs parallel to pairs_, and a zero there grays the pair's entry.
        const UINT flags = MF_BYPOSITION | (pair == current_ ? MF_CHECKED : 0) | (pairEnabled_[index] == 0 ? MF_GRAYED : 0);
        InsertItem(firstPosition + static_cast<int>(index), flags, kFirstChooserEntry + static_cast<unsigned>(index),
                   GetLanguagePairDisplayName(pair), LoadChooserBitmap(GetPairBitmapName(pair)));
    }
}

EngineChooserMenuClass::EngineChooserMenuClass(QWidget* parent) : QMenu(parent), parentWindow_(parent) {}

void EngineChooserMenuClass::Refresh()
{
    EngineChooser_::Refresh();
    clear();
    // clear() removes the actions but not the submenus, which are children of this menu and would
    // pile up with every refresh.
    for (QMenu* subMenu : subMenus_) {
        delete subMenu;
    }
    subMenus_.clear();
    groups_.clear();
    BuildMenu();
    AddExtraItems();
}

// Groups the pairs by source language in order of first appearance, then makes a submenu for each
// group. English-Japanese, Japanese-English, English-Spanish give an English group with entries 0
// and 2 and a Japanese one with entry 1, so commands within a submenu need not be consecutive. A
// group's targets and ids run in parallel.
void EngineChooserMenuClass::BuildMenu()
{
    const std::size_t count = std::min(pairs_.size(), kMaxChooserEntries);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string source = GetSourceLanguageOfPair(pairs_[index]);
        auto group = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->source == source; });
        if (group == groups_.end()) {
            groups_.push_back(std::make_unique<Group>(Group{source, {}, {}}));
            // push_back may move the vector's storage, so the iterator is taken anew.
            group = groups_.end() - 1;
        }
        (*group)->targets.push_back(GetTargetLanguageOfPair(pairs_[index]));
        (*group)->ids.push_back(kFirstChooserEntry + static_cast<unsigned>(index));
    }
    const std::string currentSource = GetSourceLanguageOfPair(current_);
    const std::string currentTarget = GetTargetLanguageOfPair(current_);
    for (const std::unique_ptr<Group>& group : groups_) {
        auto* popup = new QMenu(this);
        for (std::size_t target = 0; target < group->targets.size(); ++target) {
            // Both languages are compared, since the same target can stand under several sources.
            const bool checked = group->source == currentSource && group->targets[target] == currentTarget;
            InsertMenuAction(*popup, -1, MF_BYPOSITION | (checked ? MF_CHECKED : 0), group->ids[target],
                             QString::fromStdU16String(LanguageMenuLabel(group->targets[target], false)));
        }
        QAction* item = addMenu(popup);
        item->setText(QString::fromStdU16String(LanguageMenuLabel(group->source, true)));
        // Marks the submenu that holds the current pair, so that it can be found without opening
        // the others.
        item->setCheckable(group->source == currentSource);
        item->setChecked(group->source == currentSource);
        // Remembered so that the next Refresh can delete it.
        subMenus_.push_back(popup);
    }
}

} // namespace client
