// A small program that opens the document property dialog for "notes.txt" in the Japanese
// interface, for the test that answers it on an X server as a person would. Prints the end
// code, the file type and the code page chosen ("1 1 0": OK, HTML, automatic code page).
#include "editor/document/OpenDocumentPropertyDialog.h"

#include "common/prefs/UILanguage.h"
#include "platform/com/Activation.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    client::UILanguageIndex = client::eUILanguageJapanese;
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    int code = 0;
    int fileType = 0;
    int codePage = 0;
    {
        editor::OpenDocumentPropertyDialog dialog("notes.txt", "English to Japanese", "", editor::kFileTypeText,
                                                  editor::kCodePageAuto);
        code = dialog.DoModal();
        fileType = dialog.GetFileType();
        codePage = dialog.GetCodePage();
    }
    CoUninitialize();
    // Flushed at once: a leak checker that ends the program at its exit would otherwise drop
    // the answer.
    std::printf("%d %d %d\n", code, fileType, codePage);
    std::fflush(stdout);
    return 0;
}
