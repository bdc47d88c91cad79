// One idle pass of the editor's main frame, as the application runs it between events: the
// update handlers of the buttons of its three toolbars and of its five status panes, in a
// registry of the benchmark's own with the workbench registered (so that the TRADOS bar is
// there), without a document and with one document window whose selection changes.
#include "editor/frame/ChildFrame.h"
#include "editor/frame/MainFrame.h"

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/test/ScriptedView.h"

#include "platform/registry/test/TestRegistry.h"
#include "platform/com/Activation.h"
#include "platform/ui/Application.h"

#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The frame made and shown as the application's main window, with all three bars.
class ShownFrame {
public:
    ShownFrame()
    {
        RegisterWorkbench();
        frame_.Create();
        application_.SetMainWindow(&frame_);
        frame_.show();
    }
    ~ShownFrame() { application_.SetMainWindow(nullptr); }

    editor::MainFrame& Frame() { return frame_; }

private:
    // The workbench's ProgID names a class, as an installed workbench's does.
    static void RegisterWorkbench()
    {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CLASSES_ROOT, "TW4Win.Application.6\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            return;
        static const char kClass[] = "{00000000-0000-0000-0000-000000000001}";
        RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kClass), sizeof kClass);
        RegCloseKey(key);
    }

    TestRegistry registry_;
    ui::Application application_;
    editor::MainFrame frame_;
};

void BM_IdlePassWithoutDocument(benchmark::State& state)
{
    ShownFrame shown;
    for (auto _ : state)
        shown.Frame().OnIdleUpdateCmdUI();
    state.counters["toolbars"] = shown.Frame().GetTradosToolbar() != nullptr ? 3 : 2;
}
BENCHMARK(BM_IdlePassWithoutDocument)->Unit(benchmark::kMicrosecond);

// Each pass sees another selection, so that the side and line panes are written each time.
void BM_IdlePassWithDocumentWindow(benchmark::State& state)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        ShownFrame shown;
        auto* child = new editor::ChildFrame();
        shown.Frame().AddChild(*child);
        auto* view = new editor::testing::ScriptedView(child);
        child->setCentralWidget(view);
        auto document = std::make_unique<editor::TranslatorAssistantDoc>();
        for (int index = 0; index < 100; ++index)
            document->database.AppendSentence({u"A sentence.", u"", {}, {}});
        document->AddView(*view);
        child->SetActiveView(view);
        child->SubWindow()->show();
        shown.Frame().MDIActivate(*child);
        std::uint32_t sentence = 0;
        for (auto _ : state) {
            view->selection = {sentence % 2 == 0 ? editor::eSelectionSource : editor::eSelectionTranslation,
                               sentence % 100, -1, -1, 1};
            ++sentence;
            shown.Frame().OnIdleUpdateCmdUI();
        }
        document->RemoveView(*view);
    }
    CoUninitialize();
}
BENCHMARK(BM_IdlePassWithDocumentWindow)->Unit(benchmark::kMicrosecond);

} // namespace
