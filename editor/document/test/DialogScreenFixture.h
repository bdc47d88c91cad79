// What the tests of the editor's dialogs on an X server share: a registry and an X server of
// the test's own, the dialog focused and its screenshot taken before the keys are pressed,
// and the screenshot checked against the window's size afterwards.
#pragma once

#include "client/engine/test/XServerSession.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <optional>

namespace editor::testing {

class DialogOnScreen : public ::testing::Test {
protected:
    // Focuses the window of that title, keeps the geometry xdotool reports for it and
    // writes its screenshot to `picturePath`.
    void Photograph(const QString& title, const QString& picturePath)
    {
        const std::optional<QString> window = screen.FocusWindowNamed(title);
        ASSERT_TRUE(window) << "no dialog appeared";
        const std::optional<QString> shown = screen.Run("xdotool", {"getwindowgeometry", *window});
        ASSERT_TRUE(shown);
        geometry = *shown;
        ASSERT_TRUE(screen.Run("import", {"-window", *window, picturePath}));
    }

    // The screenshot has the window's size and is not blank.
    void CheckPicture(const QString& picturePath) const
    {
        const QImage picture(picturePath);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), client::testing::GeometryOf(geometry));
        EXPECT_GT(client::testing::ColourCount(picture), 10) << "the screenshot is blank";
    }

    TestRegistry registry;
    client::testing::XServerSession screen;
    QString geometry;
};

} // namespace editor::testing
