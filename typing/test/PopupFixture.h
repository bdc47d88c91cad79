// A pop-up made as the program makes it, in a registry of the test's own, translating with
// quick's fake engine that a locator served in this process offers for English to Japanese;
// alerts are recorded instead of shown, the notification icon, the desktop's hot keys and its
// windows are fakes (one editor window, active) and beeps are counted.
#pragma once

#include "typing/MainWindow.h"

#include "quick/test/FakeEngine.h"
#include "quick/test/FakeWordServices.h"

#include "client/engine/test/TestLocator.h"
#include "platform/com/Activation.h"
#include "platform/desktop/GlobalHotKey.h"
#include "platform/desktop/TopLevelWindows.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/registry/test/TestRegistry.h"
#include "platform/ui/TrayIcon.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace typing::testing {

using quick::testing::FakeEngine;
using quick::testing::HeldTranslation;
using quick::testing::WrittenSentence;

class PopupFixture : public ::testing::Test {
protected:
    PopupFixture()
    {
        if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
            throw std::runtime_error("the object layer cannot start");
        locatorState.engines = {{u"Fake", u"1", u"English to Japanese", [this](IDispatch** made) {
                                     return engine->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(made));
                                 }}};
        locator = std::make_unique<client::testing::TestLocatorServer>(locatorState);
        savedHotKeys_ = desktop::SetHotKeyBackend(&hotKeys);
        desktopWindows.windows = {EditorWindow(kEditorWindow, "notes.txt - Editor")};
        desktopWindows.active = kEditorWindow;
        savedWindows_ = desktop::SetTopLevelWindowsBackend(&desktopWindows);
        MainWindow::SetTrayBackendFactory([this] {
            auto backend = std::make_unique<ui::FakeTrayBackend>();
            backend->available = trayAvailable;
            tray = backend.get();
            return backend;
        });
    }
    ~PopupFixture() override
    {
        window.reset();
        MainWindow::SetTrayBackendFactory({});
        desktop::SetHotKeyBackend(savedHotKeys_);
        desktop::SetTopLevelWindowsBackend(savedWindows_);
        locator.reset();
        CoUninitialize();
        MainWindow::busy = false;
    }

    MainWindow& Window()
    {
        if (!window) {
            window = std::make_unique<MainWindow>(nullptr, true);
            window->beep = [this] { ++beeps; };
            window->CreatePopupWindow();
        }
        return *window;
    }
    MainWindowEditView& Edit() { return *Window().EditView(); }
    ui::FrameWindow& Frame() { return *Window().Frame(); }

    // Shows the pop-up and types into it.
    void Type(const std::u16string& text)
    {
        Frame().show();
        Edit().SetSelection(Edit().GetText().size(), Edit().GetText().size());
        Edit().OnTypedNormalCharacter(text, false, false, false);
    }
    // Idle passes while the window asks for more.
    void Idle()
    {
        for (int pass = 0; pass < 10 && window->DoIdle(); ++pass) {
        }
    }
    HeldTranslation& Last() { return engine->translations.back(); }
    // Enter with the typed text, the engine writing `sentences`, then the idle step.
    void TranslateWith(const std::vector<WrittenSentence>& sentences)
    {
        Window().OnTranslateOrCommit();
        ASSERT_FALSE(engine->translations.empty());
        for (const WrittenSentence& sentence : sentences)
            ASSERT_EQ(Last().WriteSentence(sentence, static_cast<int>(sentence.source.size())), S_OK);
        Last().Done();
        Idle();
    }
    void RunPostedEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestApplicationInfo info;
    client::testing::LanguageScope english{0};
    com::ComPtr<FakeEngine> engine = FakeEngine::Create();
    client::testing::TestLocatorState locatorState;
    std::unique_ptr<client::testing::TestLocatorServer> locator;
    ui::FakeTrayBackend* tray = nullptr;
    bool trayAvailable = true;
    int beeps = 0;
    // A viewable window of another program that takes input.
    static desktop::TopLevelWindow EditorWindow(std::uint64_t id, std::string title)
    {
        desktop::TopLevelWindow editor;
        editor.id = id;
        editor.viewable = true;
        editor.title = std::move(title);
        editor.instanceName = "editor";
        editor.className = "Editor";
        return editor;
    }
    static constexpr std::uint64_t kEditorWindow = 0x400001;

    desktop::FakeHotKeyBackend hotKeys;
    desktop::FakeTopLevelWindows desktopWindows;
    std::unique_ptr<MainWindow> window;

private:
    desktop::HotKeyBackend* savedHotKeys_ = nullptr;
    desktop::TopLevelWindowsBackend* savedWindows_ = nullptr;
};

// "Cats sleep. Dogs run." and its translation "ネコは眠る。イヌは走る。" word by word.
inline std::vector<WrittenSentence> TwoSentences()
{
    return {{u"Cats sleep. ", u"ネコは眠る。", {{0, 4, 0, 2}, {5, 5, 3, 2}}},
            {u"Dogs run.", u"イヌは走る。", {{0, 4, 0, 2}, {5, 3, 3, 2}}}};
}

} // namespace typing::testing
