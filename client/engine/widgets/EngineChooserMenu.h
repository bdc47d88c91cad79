// The pop-up menus of the language pairs: the flat menu (a picture and the pair's name per
// pair, disabled pairs greyed, the current pair checked) for fewer than five pairs, and the
// menu grouped by source language ("From English" > "To Japanese") for five or more, whose
// items are never greyed. Both are filled when they get their owner.
#pragma once

#include "client/engine/EngineChooser_.h"

#include "platform/base/Types.h"

#include <QMenu>
#include <QPixmap>

#include <memory>
#include <string>
#include <vector>

namespace client {

class EngineChooserMenu : public QMenu, public EngineChooser_ {
public:
    // `parent` receives the menu's commands.
    explicit EngineChooserMenu(QWidget* parent);

    // Reads the pairs and the current pair, then lists them anew and adds the extra items.
    void Refresh() override;
    // With a picture, the item shows it beside the text (taken as it stands); without one, the
    // item shows the text with every "&" doubled.
    virtual void InsertItem(int position, UINT flags, unsigned id, const std::u16string& text, const QPixmap& bitmap);
    // One item per pair from the position on, at most 101 (commands 1234 to 1334).
    virtual void AddPairItems(int firstPosition);
    virtual void AddExtraItems() {}

    const std::vector<QPixmap>& ItemBitmaps() const { return itemBitmaps_; }
    const std::vector<std::u16string>& ItemTexts() const { return itemTexts_; }

protected:
    QWidget* parentWindow_;
    std::vector<QPixmap> itemBitmaps_;
    std::vector<std::u16string> itemTexts_;
    QPixmap checkBitmap_;
};

class EngineChooserMenuClass : public QMenu, public EngineChooser_ {
public:
    // The targets of one source language with their commands, in order of appearance.
    struct Group {
        std::string source;
        std::vector<std::string> targets;
        std::vector<unsigned> ids;
    };

    explicit EngineChooserMenuClass(QWidget* parent);

    void Refresh() override;
    // One sub-menu per source language, at most 101 pairs (commands 1234 to 1334).
    virtual void BuildMenu();
    virtual void AddExtraItems() {}

    const std::vector<std::unique_ptr<Group>>& Groups() const { return groups_; }

protected:
    QWidget* parentWindow_;
    std::vector<QMenu*> subMenus_;
    std::vector<std::unique_ptr<Group>> groups_;
};

// The grouped menu's label of a language: "From &English" / "To &Japanese" in English,
// "英語から(&E)" / "日本語へ(&J)" in Japanese, "Inglés" in Spanish; a language the table does
// not know by its own name.
std::u16string LanguageMenuLabel(const std::string& language, bool isSource);

} // namespace client
