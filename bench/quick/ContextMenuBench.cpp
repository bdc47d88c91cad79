// The quick translator's pane context menu with the staged locator and English-to-Japanese
// engine, in a copy of the staged registry: from the request to the menu shown, with the
// alternatives of the word at the caret asked of the engine, and the user-dictionary
// submenu filled from the engine's preferences holding ten user dictionaries.
#include "bench/quick/StagedBench.h"
#include "quick/MainWindow.h"

#include "common/services/TranslationPreferencesHelper.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/FrameWindow.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <memory>
#include <string>

namespace {

using bench::quick::StagedSuiteReady;
using bench::quick::WaitFor;

constexpr std::u16string_view kSentence = u"The boy reads a book.";
constexpr std::size_t kBookAt = 16;
constexpr int kUserDictionaries = 10;

// Closes each context menu as soon as it is shown, counting the menus and the items of
// their last submenu.
class MenuCloser : public QObject {
public:
    MenuCloser() { qApp->installEventFilter(this); }
    ~MenuCloser() override { qApp->removeEventFilter(this); }
    int shown = 0;
    qsizetype alternatives = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(object);
        if (event->type() == QEvent::Show && menu != nullptr && menu->parentWidget() == nullptr) {
            ++shown;
            QMenu* last = menu->actions().isEmpty() ? nullptr : menu->actions().back()->menu();
            alternatives = last != nullptr ? last->actions().size() : 0;
            QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
        }
        return false;
    }
};

// A shown window whose source is translated, the caret of its source pane before "book".
std::unique_ptr<quick::MainWindow> TranslatedWindow()
{
    auto window = std::make_unique<quick::MainWindow>(true, nullptr);
    window->CreateFrame();
    window->SetSourceText(kSentence);
    const bool done = WaitFor(
        [&] {
            window->DoIdle();
            return !window->TranslationPending() && !window->IsTranslating() && !window->GetTranslatedText().empty();
        },
        60000);
    if (!done)
        return nullptr;
    window->ShowMainWindow();
    window->Frame()->activateWindow();
    QCoreApplication::processEvents();
    window->SourcePane()->setFocus();
    window->SourcePane()->SetSelection(kBookAt, kBookAt);
    return window->SourcePane()->hasFocus() ? std::move(window) : nullptr;
}

void ContextMenuWithAlternatives(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_context_menu_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    const std::unique_ptr<quick::MainWindow> window = TranslatedWindow();
    if (!window) {
        state.SkipWithError("the translation did not end or the pane took no focus");
        return;
    }
    MenuCloser closer;
    // A closed menu leaves the window inactive; the pane takes the focus back, untimed.
    for (auto _ : state) {
        state.PauseTiming();
        window->Frame()->activateWindow();
        QCoreApplication::processEvents();
        window->SourcePane()->setFocus();
        state.ResumeTiming();
        window->ShowPaneContextMenu();
    }
    state.counters["menus"] = closer.shown;
    state.counters["alternatives"] = static_cast<double>(closer.alternatives);
    if (closer.shown != static_cast<int>(state.iterations()) || closer.alternatives == 0)
        state.SkipWithError("the menu did not show the alternatives");
}
BENCHMARK(ContextMenuWithAlternatives)->Unit(benchmark::kMillisecond);

void UserDictionarySubmenu(benchmark::State& state)
{
    if (!StagedSuiteReady("quick_context_menu_bench")) {
        state.SkipWithError("the suite is not staged: run ./x stage");
        return;
    }
    const std::unique_ptr<quick::MainWindow> window = TranslatedWindow();
    if (!window) {
        state.SkipWithError("the translation did not end or the pane took no focus");
        return;
    }
    const com::ComPtr<IDispatch> preferences = window->GetPreferences();
    const std::size_t listed = client::GetDictionaryNames(preferences.Get()).size();
    for (int i = 0; i < kUserDictionaries; ++i)
        client::ITranslationPreferences2Helper(preferences.Get())
            .SetPreference("Dictionary_" + std::to_string(listed + static_cast<std::size_t>(i)),
                           "/tmp/bench-user-" + std::to_string(i) + ".wquej");
    QMenu popup;
    qsizetype items = 0;
    for (auto _ : state) {
        popup.clear();
        popup.addAction(ui::MakeCommandAction(quick::kFirstUserDictionaryCommand, QString(), &popup));
        window->FillUserDictionaryMenu(popup);
        items = popup.actions().size();
    }
    state.counters["items"] = static_cast<double>(items);
    if (items != kUserDictionaries)
        state.SkipWithError("the submenu did not list the user dictionaries");
}
BENCHMARK(UserDictionarySubmenu)->Unit(benchmark::kMillisecond);

} // namespace
