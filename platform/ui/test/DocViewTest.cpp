/*
 * Checks how application, main frame, templates, documents and views work together in a
 * multiple-window program, with one test for the single-document kind. The fixture builds a small
 * program with a text document and a view that counts its updates, and replaces message boxes with
 * a hook that records the question and returns a set answer. The tests then open, save and close
 * documents as a user would, and look at the menus, titles, files and command routing that result.
 * Closed windows are deleted later by Qt, so several tests deliver those deletions by hand.
 */
#include "platform/ui/Application.h"
#include "platform/ui/DocManager.h"
#include "platform/ui/Document.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MdiFrame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/test/ProgramResources.h"
#include "platform/ui/View.h"

#include "platform/base/test/TempFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A document of one line of text kept in a file.
class TextDocument : public ui::Document {
public:
    QString text;
    // Lets a test see that a reused document was cleared, even when its text was empty before.
    int deletes = 0;

    void DeleteContents() override
    {
        text.clear();
        ++deletes;
    }
    void Load(const std::filesystem::path& path) override
    {
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::ReadOnly)) {
            // The exception carries the cause and the path, from which the message naming the
            // missing file is built.
            throw ui::FileException(ui::FileException::fileNotFound, ERROR_FILE_NOT_FOUND, path);
        }
        text = QString::fromUtf8(file.readAll());
    }
    void Save(const std::filesystem::path& path) override { WriteWholeFile(path, text.toStdString()); }
};

// A view that counts its updates.
class CountingView : public ui::View {
public:
    using View::View;
    int updates = 0;
    // Does not call the base class, so the count is the only effect of an update.
    void OnUpdate(ViewBase*, long, QObject*) override { ++updates; }
};

// The sample program: an MDI frame with its own menu and one template of text documents.
class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            asked.push_back(request.text);
            // The answer is read when the box is raised, so a test can change it between two
            // steps.
            return answer;
        });
        main = new ui::MdiFrame();
        app.SetMainWindow(main);
        main->LoadFrame(130);
        auto docTemplate = std::make_unique<ui::MultiDocTemplate>(
            129, [] { return new TextDocument(); }, [] { return new ui::MdiChildFrame(); },
            [](QWidget* parent) { return new CountingView(parent); });
        // The application takes ownership in the next step; this plain pointer is kept for the
        // tests and stays valid while the application holds the template.
        sample = docTemplate.get();
        app.AddDocTemplate(std::move(docTemplate));
        main->show();
    }
    void TearDown() override
    {
        // Documents are closed while the main frame that holds their windows still exists.
        app.GetDocManager()->CloseAllDocuments();
        delete main;
        // No event loop runs in these tests, so objects handed to deleteLater would otherwise stay
        // alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Both hooks are global and refer to the fixture or to a test's locals, so they are
        // cleared before those go away.
        ui::SetMessageBoxHook({});
        ui::FileDialog::SetHook({});
    }

    TextDocument* NewDocument()
    {
        app.OnFileNew();
        // The cast holds because the only template in this program makes TextDocuments.
        return static_cast<TextDocument*>(main->GetActiveDocument());
    }
    ui::MdiChildFrame* ChildOf(ui::Document& document)
    {
        // Goes by the first view, so for a document with two frames this is the frame made first.
        return qobject_cast<ui::MdiChildFrame*>(document.Views().front()->GetParentFrame());
    }
    // value(0) gives null for an empty menu bar, where indexing would be out of range.
    QString FirstMenuTitle() { return main->menuBar()->actions().value(0) ? main->menuBar()->actions()[0]->text() : QString(); }

    ProgramResources resources;
    ui::Application app;
    ui::MdiFrame* main = nullptr;
    ui::MultiDocTemplate* sample = nullptr;
    std::vector<QString> asked;
    int answer = ui::IDNO;
    TempFolder folder;
};

TEST_F(DocViewTest, EachLevelOfTheRouteTakesItsCommandsInTurn)
{
    TextDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    ui::MdiChildFrame* child = ChildOf(*document);
    ui::ViewBase* view = document->Views().front();
    std::vector<std::string> ran;
    struct Level {
        const char* name;
        ui::CommandTarget* target;
    };
    // The order of this table is the order of the route, and the test relies on it.
    const Level levels[] = {{"view", view},         {"document", document}, {"template", sample},
                            {"child frame", child}, {"main frame", main},   {"application", &app}};
    unsigned id = 1100;
    for (const Level& level : levels) {
        // Refers to an element of the table, which outlives the calls below.
        level.target->OnCommand(id, [&ran, &level] { ran.push_back(level.name); });
        for (const Level& later : levels) {
            if (&later > &level) {
                // Each id has a second one 50 higher, taken by the later levels only. 1150 belongs
                // to the view's round, so document, template, both frames and application all
                // handle it, while 1154 is handled by the application alone.
                later.target->OnCommand(id + 50, [&ran, &later] { ran.push_back(later.name); });
            }
        }
        ++id;
    }
    for (unsigned each = 1100; each < id; ++each) {
        EXPECT_TRUE(ui::RunCommand(app.CommandRoute(), each, ui::CommandSource::Menu));
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"view", "document", "template", "child frame", "main frame", "application"}));
    ran.clear();
    // Ends before 1155, the partner of the application's own id, because no level comes after the
    // application to handle it. 1152, for example, is held by child frame, main frame and
    // application, and the child frame runs it.
    for (unsigned each = 1150; each < 1155; ++each) {
        ui::RunCommand(app.CommandRoute(), each, ui::CommandSource::Menu);
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"document", "template", "child frame", "main frame", "application"}))
        << "a command several levels take goes to the first";
    EXPECT_FALSE(ui::RunCommand(app.CommandRoute(), 1199, ui::CommandSource::Menu));
}

TEST_F(DocViewTest, AKeyOfTheFramesTableThatTheChildWindowsMenuAlsoHoldsRunsTheFramesCommand)
{
    ASSERT_TRUE(main->LoadAccelTable(128));
    TextDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    QWidget* view = &document->Views().front()->Widget();
    QMdiSubWindow* window = ChildOf(*document)->SubWindow();
    ASSERT_NE(window, nullptr);
    // Close is the last entry of the window's system menu.
    QAction* close = window->systemMenu()->actions().value(window->systemMenu()->actions().size() - 1);
    ASSERT_NE(close, nullptr);
    // Qt runs neither of two actions that share a key in the same window, as the key is ambiguous.
    // The child's Close therefore has to give up Ctrl+W for the frame's command to get it.
    EXPECT_EQ(close->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4)})
        << "the child's Close keeps only the key the frame leaves free";
    // Qt matches shortcuts against the active window and the focus, so both are set before the key
    // is sent.
    QApplication::setActiveWindow(main);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_W, Qt::ControlModifier);
    // Closing may leave the deletion of window and document to the event loop, so it is delivered
    // before the result is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->GetActiveDocument(), nullptr) << "Ctrl+W in the child's view did not close the document";
}

TEST_F(DocViewTest, TheMainFrameShowsTheActiveTemplatesMenuOrItsOwn)
{
    EXPECT_EQ(FirstMenuTitle(), QStringLiteral("&File"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Main Frame Title"));
    TextDocument* document = NewDocument();
    // The child window brings the menu of its template with it.
    EXPECT_EQ(FirstMenuTitle(), QStringLiteral("&Document"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("Sample1"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Main Frame Title - Sample1"));
    ASSERT_TRUE(ui::FindPopupStartingWith(*main->menuBar(), 1001));
    EXPECT_TRUE(ui::FindCommand(*main->menuBar(), 1001)->isChecked());
    main->CloseAllChildren();
    // With the last child gone the frame returns to the menu it was loaded with, and the template
    // has let go of its document.
    EXPECT_EQ(FirstMenuTitle(), QStringLiteral("&File"));
    EXPECT_TRUE(sample->Documents().empty());
}

TEST_F(DocViewTest, ATemplateTakesTheMenuOfItsLanguageOrTheFallbacks)
{
    ui::SetResourceLanguage(ui::kSpanish);
    // The template is loaded again after the language changed, so that its resources are looked up
    // anew.
    sample->LoadTemplate();
    NewDocument();
    // There is no Spanish menu for this template, so the fallback language supplies it.
    EXPECT_EQ(FirstMenuTitle(), QStringLiteral("文書(&D)"));
}

TEST_F(DocViewTest, ClosingAsksToSaveAModifiedDocumentAsTheAnswerSays)
{
    struct Case {
        bool modified;
        int answer;
        bool asked;
        bool closed;
        bool saved;
    };
    // The first row changes the text but not the flag: the flag alone decides whether the user is
    // asked, so nothing is saved even with Yes as the answer.
    const Case cases[] = {
        {false, ui::IDYES, false, true, false}, {true, ui::IDYES, true, true, true},
        {true, ui::IDNO, true, true, false},    {true, ui::IDCANCEL, true, false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        // Each round has a file of its own, so what one round saved cannot pass for the result of
        // the next.
        const auto path = folder / ("doc" + std::to_string(++round) + ".smp");
        WriteWholeFile(path, "old");
        auto* document = static_cast<TextDocument*>(app.GetDocManager()->OpenDocumentFile(path));
        ASSERT_NE(document, nullptr);
        document->text = QStringLiteral("new");
        document->SetModifiedFlag(c.modified);
        asked.clear();
        answer = c.answer;
        ChildOf(*document)->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(asked.size(), c.asked ? 1u : 0u) << "case " << round;
        // The second condition avoids reading an empty list when the expectation above has failed,
        // as EXPECT does not stop the test.
        if (c.asked && !asked.empty()) {
            EXPECT_EQ(asked[0], QStringLiteral("Save changes to doc%1.smp?").arg(round));
        }
        // Only Cancel keeps the document open; both Yes and No go on to close it.
        EXPECT_EQ(sample->Documents().empty(), c.closed) << "case " << round;
        EXPECT_EQ(ReadWholeFile(path), c.saved ? "new" : "old") << "case " << round;
        // Cancel leaves its document behind, so the round is cleaned up here.
        app.GetDocManager()->CloseAllDocuments();
    }
}

TEST_F(DocViewTest, TwoViewsOfOneDocumentUpdateTogether)
{
    TextDocument* document = NewDocument();
    ui::FrameWindow* second = sample->CreateNewFrame(*document);
    // A new frame's view gets its first update from this call, as it does when a document is
    // opened.
    sample->InitialUpdateFrame(*second, document);
    ASSERT_EQ(document->Views().size(), 2u);
    auto* first = static_cast<CountingView*>(document->Views()[0]);
    auto* other = static_cast<CountingView*>(document->Views()[1]);
    // The views have already been updated while being set up, so the test compares with these
    // counts and not with zero.
    const int firstBefore = first->updates;
    const int otherBefore = other->updates;
    document->UpdateAllViews(first);
    EXPECT_EQ(first->updates, firstBefore) << "the sender is not told";
    EXPECT_EQ(other->updates, otherBefore + 1);
    // This closes the first view's frame; the second frame still shows the document.
    ChildOf(*document)->SubWindow()->close();
    EXPECT_EQ(sample->Documents().size(), 1u) << "the document stays while another frame shows it";
    // Checked without delivering deferred deletions, so the view must leave the document's list as
    // soon as its window closes.
    EXPECT_EQ(document->Views().size(), 1u);
}

TEST_F(DocViewTest, OpeningReadsTheFileOnceAndRemembersIt)
{
    // Sets up the recent file list before the first document is opened.
    app.LoadStdProfileSettings(10);
    const auto path = folder / "letter.smp";
    WriteWholeFile(path, "dear");
    auto* document = static_cast<TextDocument*>(app.GetDocManager()->OpenDocumentFile(path));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->text, QStringLiteral("dear"));
    EXPECT_EQ(document->GetTitle(), QStringLiteral("letter.smp"));
    // The same file spelled with an extra "." must lead to the open document, not to a second copy
    // of it.
    EXPECT_EQ(app.GetDocManager()->OpenDocumentFile(folder / "." / "letter.smp"), document) << "already open";
    EXPECT_EQ(sample->Documents().size(), 1u);
    // One entry, although the file was opened twice.
    ASSERT_EQ(app.GetRecentFileList()->Entries().size(), 1u);
    EXPECT_EQ(app.GetRecentFileList()->Entries().front(), path);

    EXPECT_FALSE(app.OpenDocumentFile(folder / "missing.smp"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QStringLiteral("missing.smp was not found, or its path is not valid."));
    // The remaining document is the letter opened before; the failed one was removed again.
    EXPECT_EQ(sample->Documents().size(), 1u) << "no document stays for a file that failed";
}

TEST_F(DocViewTest, SaveAsWritesTheChosenFileAndTakesItsName)
{
    TextDocument* document = NewDocument();
    document->text = QStringLiteral("body");
    std::vector<QString> titles;
    const auto target = folder / "chosen.smp";
    // The hook stands in for the dialog and runs before DoSave returns, so it may refer to the
    // locals here.
    ui::FileDialog::SetHook([&](ui::FileDialog& dialog) {
        titles.push_back(dialog.Title());
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.DefaultExt(), QStringLiteral("smp"));
        EXPECT_EQ(dialog.NameFilters().front(), QStringLiteral("Sample Files (*.smp *.sample)"));
        dialog.Choose(target, 1);
        // True stands for accepting the dialog, false for cancelling it.
        return true;
    });
    // An empty path makes DoSave ask for a name.
    EXPECT_TRUE(document->DoSave({}));
    EXPECT_EQ(titles, std::vector<QString>{QStringLiteral("Save As")});
    EXPECT_EQ(ReadWholeFile(target), "body");
    // After the save the document takes over the chosen path, and its title follows the file name.
    EXPECT_EQ(document->GetPathName(), target);
    EXPECT_EQ(document->GetTitle(), QStringLiteral("chosen.smp"));
    ui::FileDialog::SetHook([](ui::FileDialog&) { return false; });
    EXPECT_FALSE(document->DoSave({})) << "a cancelled dialog saves nothing";
}

TEST_F(DocViewTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom)
{
    main->resize(800, 600);
    std::vector<QMdiSubWindow*> windows;
    for (int i = 0; i < 5; ++i)
        windows.push_back(ChildOf(*NewDocument())->SubWindow());
    // Window 1 stays unminimised and gets a known place, so that any move by the command shows.
    windows[1]->setGeometry(50, 40, 300, 200);
    for (int i : {0, 2, 3, 4}) {
        windows[i]->showMinimized();
        // The icons are scattered first; for example, window 3 goes to (130, 50), away from any
        // place the command would give it.
        windows[i]->move(100 + 10 * i, 20 + 10 * i);
    }
    // A workspace with room for three icons a row, so that the fourth starts a second row.
    const QSize icon = windows[0]->size();
    ASSERT_GT(icon.width(), 0);
    // The difference between frame and viewport width is what borders take. Adding three and a
    // half icon widths leaves room for exactly three icons, with half an icon to spare against
    // small differences in layout.
    main->resize(main->width() - main->Workspace().viewport()->width() + icon.width() * 3 + icon.width() / 2, 600);
    const QSize space = main->Workspace().viewport()->size();
    const int perRow = space.width() / icon.width();
    ASSERT_EQ(perRow, 3) << space.width() << " for icons of " << icon.width();

    ASSERT_TRUE(ui::RunCommand(app.CommandRoute(), ui::ID_WINDOW_ARRANGE, ui::CommandSource::Menu));
    int place = 0;
    for (int i : {0, 2, 3, 4}) {
        // Rows count upwards from the bottom edge. Windows 0, 2 and 3 take places 0 to 2 in the
        // bottom row. Window 4 has place 3, so 3 / 3 gives row 1 and 3 % 3 gives column 0: the
        // left edge, two icon heights above the bottom.
        const int row = place / perRow;
        const int column = place % perRow;
        EXPECT_EQ(windows[i]->pos(), QPoint(column * icon.width(), space.height() - (row + 1) * icon.height()))
            << "window " << i;
        EXPECT_TRUE(windows[i]->isMinimized());
        // Counts icons, not windows, so the window that is not minimised leaves no gap in the row.
        ++place;
    }
    EXPECT_EQ(windows[1]->geometry(), QRect(50, 40, 300, 200)) << "a window that is not minimised stays";
    EXPECT_FALSE(windows[1]->isMinimized());
}

TEST(SingleDocTemplate, ANewFileReusesTheOneDocumentAndFrame)
{
    ui::Application app;
    ui::SingleDocTemplate docTemplate(
        4242, [] { return new TextDocument(); }, [] { return new ui::FrameWindow(); },
        [](QWidget* parent) { return new CountingView(parent); });
    docTemplate.LoadTemplate();
    // No path means a new, empty document.
    ui::Document* first = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_NE(first, nullptr);
    ui::FrameWindow* frame = app.MainWindow();
    ASSERT_NE(frame, nullptr) << "the first frame became the main window";
    // Creating the first document may already have cleared it, so only a rise from this count
    // shows the second clearing.
    const int deletes = static_cast<TextDocument*>(first)->deletes;
    // A single-document template keeps one document object for its whole life, so pointers to it
    // stay valid over File New, while its contents do not.
    EXPECT_EQ(docTemplate.OpenDocumentFile(std::nullopt), first);
    EXPECT_EQ(app.MainWindow(), frame);
    EXPECT_GT(static_cast<TextDocument*>(first)->deletes, deletes) << "its contents were cleared";
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Untitled"));
    EXPECT_EQ(frame->GetActiveDocument(), first);
    // Closes the document and its frame while the application still exists; the deletions that Qt
    // put off are then delivered before both locals are destroyed.
    docTemplate.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
