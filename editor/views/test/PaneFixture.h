// What the pane tests share: a registry of their own for the editor's preferences, a text
// store with its undo history, panes over it in a font the tests install, and the mouse,
// key and picture helpers that read what a pane shows.
#pragma once

#include "editor/views/TAStyledWordWrappedInteractor.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/textkit/core/MultiLevelUndoCommandHandler.h"
#include "platform/textkit/core/TextStore.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace editor::testing {

class PaneFixture : public ::testing::Test {
protected:
    // A shown pane of the store with the text, 400 x 80, in the tests' font.
    std::unique_ptr<TAStyledWordWrappedInteractor> MakePane();
    void SetText(std::u16string_view text);
    static void WritePreference(const char* name, bool value);

    // A press of the button, with no release: what the press alone decides.
    static void Press(TAStyledWordWrappedInteractor& pane, Qt::MouseButton button, QPoint point);
    static void Type(TAStyledWordWrappedInteractor& pane, const std::u16string& text);
    // The pixels of the pane's picture that pass the test inside the rectangle of the viewport.
    static int CountPixels(TAStyledWordWrappedInteractor& pane, const std::function<bool(QColor)>& test,
                           const QRect& within);
    static bool IsRed(QColor colour) { return colour.red() > 150 && colour.green() < 100 && colour.blue() < 100; }
    static bool IsDark(QColor colour) { return qGray(colour.rgb()) < 128; }

    TestRegistry registry;
    textkit::TextStore store;
    textkit::MultiLevelUndoCommandHandler undo{store, 3, 100};
};

} // namespace editor::testing
