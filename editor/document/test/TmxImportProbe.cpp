// A small program that opens a TMX file as a new document in the Japanese interface, over
// the test locator's English-to-Japanese and English-to-French engines, for the test that
// answers its language dialog on an X server as a person would. Prints whether the file
// opened and the document's language pair ("1 English to French"); an alert ends it with
// its text.
//   editor-document-tmx-probe PATH
#include "editor/document/TranslatorAssistantDoc.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/Alerts.h"
#include "common/prefs/UILanguage.h"
#include "platform/com/Activation.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

class ExitOnAlert : public client::AlertPresenter {
public:
    int Present(const client::AlertContent& content, QWidget*) override
    {
        std::printf("alert %s\n", QString::fromStdU16String(content.text).toStdString().c_str());
        std::fflush(stdout);
        std::exit(1);
    }
    int PresentWithCheckBox(const client::AlertContent& content, QWidget* parent, bool&) override
    {
        return Present(content, parent);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    QApplication app(argc, argv);
    client::UILanguageIndex = client::eUILanguageJapanese;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    ExitOnAlert alerts;
    client::SetAlertPresenter(&alerts);
    auto japanese = client::testing::TestTranslationEngine::Create();
    auto french = client::testing::TestTranslationEngine::Create();
    client::testing::TestLocatorState state;
    state.engines = {
        {u"Quillmark E to J Translation Engine", u"1", u"English to Japanese", client::testing::Starts(japanese)},
        {u"Quillmark E to F Translation Engine", u"1", u"English to French", client::testing::Starts(french)}};
    bool opened = false;
    std::string pair;
    {
        client::testing::TestLocatorServer server(state);
        japanese->specification = client::testing::MakeTestSpecification(state.engines[0]);
        french->specification = client::testing::MakeTestSpecification(state.engines[1]);
        editor::TranslatorAssistantDoc document;
        opened = document.OnOpenDocument(argv[1]);
        pair = document.GetCurrentLanguagePair();
    }
    japanese.Reset();
    french.Reset();
    CoUninitialize();
    // Flushed at once: a leak checker that ends the program at its exit would otherwise drop
    // the answer.
    std::printf("%d %s\n", opened ? 1 : 0, pair.c_str());
    std::fflush(stdout);
    return 0;
}
