// A small program that asks alert 116 (changing the source of post-edited work) in the
// Japanese interface, for the test that answers it on an X server as a person would. Prints
// 1 when OK was chosen, else 0.
#include "editor/document/EditorAlerts.h"

#include "common/prefs/UILanguage.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    client::UILanguageIndex = 1;
    const bool ok =
        editor::ShowAlertUnlessSuppressed(116, editor::kSuppressCheckBox, "AskBeforeChangeSrcWhenTrgPrecious", true, u"", u"");
    // Flushed at once: a leak checker that ends the program at its exit (the desktop bus
    // library keeps a buffer to the end) would otherwise drop the answer.
    std::printf("%d\n", ok ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
