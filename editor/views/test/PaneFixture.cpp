/*
 * Builds shown panes over the fixture's store and drives them with events delivered at once, so a
 * test can check the text or the picture right after a call. Panes of one test share the store and
 * the undo handler, and what is typed in one changes the text of the others.
 */
#include "editor/views/test/PaneFixture.h"

#include "editor/document/TranslatorAssistantPrefFile.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace editor::testing {

std::unique_ptr<TAStyledWordWrappedInteractor> PaneFixture::MakePane()
{
    auto pane = std::make_unique<TAStyledWordWrappedInteractor>();
    textkit::FontSpecification font;
    font.logFont.faceName = u"DejaVu Sans";
    font.logFont.height = -20;
    pane->SetDefaultFont(font);
    pane->SetDefaultUpdateMode(textkit::WordWrappedTextInteractor::UpdateMode::Immediate);
    pane->SpecifyTextStore(&store);
    pane->SetCommandHandler(&undo);
    pane->resize(400, 80);
    pane->show();
    return pane;
}

void PaneFixture::SetText(std::u16string_view text)
{
    store.Replace(0, store.GetLength(), text);
}

void PaneFixture::WritePreference(const char* name, bool value)
{
    TranslatorAssistantPrefFile().WriteInt(name, value ? 1 : 0);
}

void PaneFixture::Press(TAStyledWordWrappedInteractor& pane, Qt::MouseButton button, QPoint point)
{
    // The button is passed twice, as the one that caused the event and as the set of buttons now
    // down.
    QMouseEvent press(QEvent::MouseButtonPress, point, pane.viewport()->mapToGlobal(point), button, button,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(pane.viewport(), &press);
}

void PaneFixture::Type(TAStyledWordWrappedInteractor& pane, const std::u16string& text)
{
    // Sends one key press per UTF-16 unit, so a surrogate pair arrives as two. The key code is 0
    // and only the text tells what was typed.
    for (const char16_t unit : text) {
        const QString character{QChar(unit)};
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QCoreApplication::sendEvent(&pane, &key);
    }
}

int PaneFixture::CountPixels(TAStyledWordWrappedInteractor& pane, const std::function<bool(QColor)>& test,
                             const QRect& within)
{
    const QImage image = pane.viewport()->grab().toImage();
    // Clipping keeps the pixel reads inside the picture. With no overlap the area is empty, its
    // bottom lies above its top, and the count is 0.
    const QRect area = within.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(QColor(image.pixel(x, y))) ? 1 : 0;
    }
    return count;
}

} // namespace editor::testing
