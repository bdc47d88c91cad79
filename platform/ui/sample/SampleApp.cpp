// A small MDI program on the UI layer, for its tests and its screenshot: text documents
// with an editing view and a counting view, menus, accelerators, a toolbar, a status bar,
// a dialog, a property sheet and an alert, in English, Japanese ("-ja") or Spanish ("-es").
#include "platform/ui/Application.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Resources.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/View.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <memory>

namespace {

constexpr unsigned kMainResource = 128;
constexpr unsigned kTextResource = 129;
constexpr unsigned kAboutText = 1000;
constexpr unsigned kCharacterCount = 1001;
constexpr unsigned kOptions = 32771;
constexpr unsigned kWordCount = 32772;
constexpr unsigned kIdAppAbout = 57664;
constexpr unsigned kIdAppExit = 57665;

// Holds the whole file as one string, which the views read and change directly.
class TextDocument : public ui::Document {
public:
    QString text;

    void DeleteContents() override { text.clear(); }
    void Load(const std::filesystem::path& path) override
    {
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            // Any failure to open is reported as a missing file, whatever the cause.
            throw ui::FileException(ui::FileException::fileNotFound, ERROR_FILE_NOT_FOUND, path);
        }
        text = QString::fromUtf8(file.readAll());
    }
    void Save(const std::filesystem::path& path) override
    {
        QFile file(QString::fromStdString(path.string()));
        // Opening for writing empties an existing file, so no old text remains after a shorter
        // one. QFile::write returns -1 on failure, while an empty text writes 0 bytes and passes.
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0) {
            throw ui::FileException(ui::FileException::accessDenied, ERROR_ACCESS_DENIED, path);
        }
    }
};

// The cast is unchecked and the pointer is dereferenced, so the view must already be attached to a
// TextDocument.
TextDocument& TextOf(const ui::View& view)
{
    return static_cast<TextDocument&>(*view.GetDocument());
}

// Shows the text and takes typed characters.
class EditView : public ui::View {
public:
    using View::View;

protected:
    void OnDraw(QPainter& painter) override
    {
        painter.fillRect(rect(), Qt::white);
        // The 8-pixel inset keeps the text off the edges.
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap, TextOf(*this).text);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Arrow keys carry no text and Backspace carries a control character; both go to the base
        // class instead of into the document.
        if (event->text().isEmpty() || !event->text().front().isPrint()) {
            View::keyPressEvent(event);
            return;
        }
        TextOf(*this).text += event->text();
        TextOf(*this).SetModifiedFlag();
        // The handler does not repaint its own widget, so it relies on this call, made with no
        // sender, to refresh this view along with the others. It comes after the text has changed
        // so that views draw the new content.
        TextOf(*this).UpdateAllViews(nullptr);
    }
};

// Shows how many characters the text holds.
class CountView : public ui::View {
public:
    using View::View;

protected:
    void OnDraw(QPainter& painter) override
    {
        painter.fillRect(rect(), QColor(240, 240, 250));
        // The number fills the placeholder in the resource string. It counts UTF-16 units, so a
        // character outside the basic plane counts as two.
        painter.drawText(rect(), Qt::AlignCenter,
                         ui::LoadStringOrEmpty(kCharacterCount).arg(TextOf(*this).text.size()));
    }
};

class WordCountDialog : public ui::Dialog {
public:
    WordCountDialog(const QString& text, QWidget* parent) : Dialog(300, parent), text_(text) {}

    bool OnInitDialog() override
    {
        // Words are the pieces between spaces, and empty pieces are skipped: "one  two " gives 2,
        // and an empty text gives 0.
        SetDlgItemText(1200, QString::number(text_.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()));
        return true;
    }

private:
    QString text_;
};

class SampleApp : public ui::Application {
public:
    // The arguments are parsed at construction because InitInstance chooses the language from
    // them.
    SampleApp(int argc, char** argv) { commandLine_.Parse(argc, argv); }

    bool InitInstance() override
    {
        // The language and the resource set are set up before the first string, menu or toolbar is
        // loaded. If both flags are given, Japanese wins.
        ui::SetResourceLanguage(commandLine_.HasFlag("ja") ? ui::kJapanese : commandLine_.HasFlag("es") ? ui::kSpanish : ui::kEnglish);
        ui::AddResourceSet(std::make_shared<const ui::ResourceSet>(QStringLiteral(":/resources/ui-sample"), ui::LanguageFallback{}));
        SetAppName(ui::LoadStringOrEmpty(kMainResource));
        auto* main = new ui::MdiFrame();
        // The window deletes itself when closed, so it must be created with new and not be held by
        // a smart pointer here.
        main->setAttribute(Qt::WA_DeleteOnClose);
        SetMainWindow(main);
        main->LoadFrame(kMainResource);
        main->LoadAccelTable(kMainResource);
        auto* toolbar = new ui::ToolBar(main);
        ui::FrameWindow::SetBarId(*toolbar, ui::ID_VIEW_TOOLBAR);
        // The route is a function and not a fixed target, so main->Route() is asked for again on
        // each call. The captured pointer stays valid because the toolbar is a child of main.
        toolbar->LoadToolBar(kMainResource, [main]() -> ui::CommandTarget& { return main->Route(); });
        main->addToolBar(toolbar);
        auto* status = new ui::StatusBar(main);
        ui::FrameWindow::SetBarId(*status, ui::ID_VIEW_STATUS_BAR);
        main->setStatusBar(status);
        // A lone separator gives a bar with just the message pane.
        status->SetIndicators({ui::ID_SEPARATOR});
        // The template receives factories for the document, its child frame and its view, so each
        // opened document can get fresh objects.
        AddDocTemplate(std::make_unique<ui::MultiDocTemplate>(
            kTextResource, [] { return new TextDocument(); }, [] { return new ui::MdiChildFrame(); },
            [](QWidget* parent) { return new EditView(parent); }));
        TakeCommands(*main);
        main->resize(640, 480);
        main->show();
        // Comes after the template is registered and the commands are taken, so the first document
        // opens in a window that is ready for it.
        OnFileNew();
        return true;
    }

private:
    void TakeCommands(ui::MdiFrame& main)
    {
        // About and Exit are handled by the application; the commands below are handled by the
        // main frame, and most of those need its active document.
        OnCommand(kIdAppAbout, [] { ui::AppMessageBox(kAboutText, ui::MB_ICONINFORMATION); });
        OnCommand(kIdAppExit, [&main] { main.close(); });
        // Opens a CountView on the active document, so typing in an EditView of that document
        // changes the count shown here.
        main.OnCommand(ui::ID_WINDOW_NEW, [&main] {
            ui::Document* document = main.GetActiveDocument();
            if (document == nullptr) {
                return;
            }
            auto* child = new ui::MdiChildFrame();
            auto* view = new CountView(child);
            child->setCentralWidget(view);
            // The view must have its document before the frame's initial update, because
            // CountView::OnDraw reads the text through it.
            document->AddView(*view);
            // The child is built by hand and not by the template's factories, so it has to be told
            // its template.
            child->SetTemplate(document->GetDocTemplate());
            main.AddChild(*child);
            document->GetDocTemplate()->InitialUpdateFrame(*child, document);
        });
        main.OnCommand(kOptions, [&main] {
            // The title is the part after the newline, the same part that serves as the command's
            // tooltip.
            ui::PropertySheet sheet(ui::LoadStringOrEmpty(kOptions).section(QLatin1Char('\n'), 1, 1), &main);
            sheet.AddPage(new ui::PropertyPage(200));
            sheet.AddPage(new ui::PropertyPage(201));
            sheet.DoModal();
        });
        main.OnCommand(kWordCount, [&main] {
            // Casting null gives null, so without an active document nothing opens. The unchecked
            // cast holds because the one registered template makes TextDocument objects.
            if (auto* document = static_cast<TextDocument*>(main.GetActiveDocument())) {
                // The temporary dialog lives until the end of this statement, which covers the
                // whole modal run.
                WordCountDialog(document->text, &main).DoModal();
            }
        });
    }

    ui::CommandLineInfo commandLine_;
};

} // namespace

int main(int argc, char** argv)
{
    // Declared before app, so it exists before any window is made and is destroyed after app.
    ui::GuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ui-sample"));
    SampleApp app(argc, argv);
    return app.Execute();
}
