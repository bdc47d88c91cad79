// A window with the chooser status bar, for looking at it as a person would: a main window
// whose status bar carries the pair and style buttons of an owner on "English to Japanese",
// in a registry of its own with a locator served in this process. Once the bar is laid out
// and painted it prints the buttons' places in the window ("engine x y", "style x y") and
// retitles the window "Chooser bar ready"; it runs until it is ended with SIGTERM, and then
// ends in order, its registry's folder ("registry <folder>") going with it.
#include "client/engine/widgets/EngineChooserStatusBar.h"

#include "ChooserTestSupport.h"

#include "platform/ui/GuiApplication.h"

#include <QMainWindow>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv)
{
    ui::GuiApplication application(argc, argv);
    client::testing::ChooserSurroundings surroundings(
        client::testing::ChooserSurroundings::EnginesForPairs({"English to Japanese", "Japanese to English"}));
    std::cout << "registry " << surroundings.registry.Folder().string() << std::endl;
    client::testing::WriteStoredStyles("Engine English to Japanese 1", {"", "Formal"});
    client::testing::FakeOwner owner;
    owner.optionNames["English to Japanese"] = "Formal";

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Chooser bar"));
    auto* bar = new client::EngineChooserStatusBar(-1);
    const unsigned indicators[] = {0, client::kEngineChooserIndicator, client::kStyleChooserIndicator};
    bar->Create(&window, &owner, indicators, 3);
    window.setStatusBar(bar);
    window.resize(320, 120);
    window.show();
    QTimer::singleShot(0, [&] {
        bar->RepositionButtons();
        window.repaint();
        const QPoint engine = bar->EngineButton()->mapTo(&window, QPoint(0, 0));
        const QPoint style = bar->StyleButton()->mapTo(&window, QPoint(0, 0));
        std::cout << "engine " << engine.x() << ' ' << engine.y() << "\nstyle " << style.x() << ' ' << style.y()
                  << std::endl;
        window.setWindowTitle(QStringLiteral("Chooser bar ready"));
    });
    return QApplication::exec();
}
