#include "typing/CommandPrompts.h"

#include "quick/MainWindow.h"

#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QMenu>

namespace typing {

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

} // namespace

std::u16string PromptOfEntry(std::u16string_view entry)
{
    return std::u16string(entry.substr(0, entry.find(u'\n')));
}

std::u16string ToolTipOfEntry(std::u16string_view entry)
{
    const std::size_t lineFeed = entry.find(u'\n');
    if (lineFeed == std::u16string_view::npos)
        return {};
    std::u16string_view tip = entry.substr(lineFeed + 1);
    if (tip.size() > kMaxToolTipLength) {
        std::size_t length = kMaxToolTipLength;
        if (IsHighSurrogate(tip[length - 1]))
            --length;
        tip = tip.substr(0, length);
    }
    return std::u16string(tip);
}

std::u16string CommandPrompt(unsigned id)
{
    return PromptOfEntry(quick::GetStandardCommandPrompt(id));
}

std::u16string CommandToolTip(unsigned id)
{
    return ToolTipOfEntry(quick::GetStandardCommandPrompt(id));
}

void ApplyCommandPrompts(QMenu& menu)
{
    menu.setToolTipsVisible(true);
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            ApplyCommandPrompts(*sub);
        } else if (const std::optional<unsigned> id = ui::CommandOf(*action); id && *id != 0) {
            const std::u16string entry = quick::GetStandardCommandPrompt(*id);
            action->setStatusTip(QString::fromStdU16String(PromptOfEntry(entry)));
            action->setToolTip(QString::fromStdU16String(ToolTipOfEntry(entry)));
        }
    }
}

} // namespace typing
