/*
 * Reads the alternatives for a word into a list and turns such a list into a submenu.
 * CollectAlternates fills two lists in step, the entries and their engine indexes, and
 * BuildAlternativesMenu numbers its commands by position in the entry list. A chosen command minus
 * kFirstAlternativeCommand therefore selects the matching handle, as long as the entries are
 * passed on in the same order.
 */
#include "quick/AlternativesMenu.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace quick {

std::vector<client::AlternateWordEntry> CollectAlternates(std::vector<int>& handles,
                                                          const client::IAlternateWordsInfoHelper* alternatives,
                                                          const client::AlternateWordEntry& word, bool dropRepeated)
{
    // Cleared before the null test, so an early return leaves no indexes from a previous word.
    handles.clear();
    std::vector<client::AlternateWordEntry> collected;
    if (alternatives == nullptr)
        return collected;
    const std::vector<client::AlternateWordEntry> all = alternatives->GetAll();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int index = static_cast<int>(i);
        try {
            client::AlternateWordEntry made = alternatives->GenerateChosenInflection(word, index, false);
            const auto same = [&made](const client::AlternateWordEntry& e) { return e.trgText == made.trgText; };
            // With dropRepeated, the texts "a", "", "b", "a" give the entries "a" and "b" and the
            // handles 0 and 2.
            if (made.trgText.empty() || (dropRepeated && std::any_of(collected.begin(), collected.end(), same)))
                continue;
            // The flag comes from the engine's own list, at the same index, and replaces whatever
            // the generated entry carries.
            made.enabled = all[i].enabled;
            collected.push_back(std::move(made));
            handles.push_back(index);
        } catch (...) {
            // Only this alternative is left out.
        }
    }
    return collected;
}

std::unique_ptr<QMenu> BuildAlternativesMenu(const std::vector<client::AlternateWordEntry>& alternatives,
                                             std::u16string_view current)
{
    auto menu = std::make_unique<QMenu>(AlternateWordsTitle());
    const std::size_t count = std::min(alternatives.size(), kAlternativeCommandCount);
    bool checked = false;
    for (std::size_t i = 0; i < count; ++i) {
        const client::AlternateWordEntry& alternative = alternatives[i];
        const QString text = QString::fromStdU16String(alternative.trgText);
        // The entry at i = 2 gets command 5302. The menu is the action's parent and deletes it
        // along with itself.
        QAction* action = ui::MakeCommandAction(kFirstAlternativeCommand + static_cast<unsigned>(i),
                                                alternative.enabled ? text : QStringLiteral("! ") + text, menu.get());
        // The comparison uses the plain text, without the "! " mark, so a disabled alternative can
        // be checked too.
        if (!checked && alternative.trgText == current) {
            action->setCheckable(true);
            action->setChecked(true);
            checked = true;
        }
        menu->addAction(action);
    }
    return menu;
}

QString AlternateWordsTitle()
{
    switch (client::UILanguageIndex) {
    case client::eUILanguageEnglish:
        return QStringLiteral("Alternate Words");
    case client::eUILanguageJapanese:
        return QStringLiteral("別の訳語");
    default:
        return QStringLiteral("Palabras alternativas");
    }
}

} // namespace quick
