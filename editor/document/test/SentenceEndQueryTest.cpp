// The database's question where a sentence ends, asked of an engine served from an
// apartment of its own while the user-interface thread waits for the answer: windows
// repaint, the engine's calls back (the text it reads, the error it reports) run on the
// waiting thread, and user input waits until the answer; an engine whose apartment has
// gone lets the typing continue the sentence.
#include "DatabaseFixture.h"

#include "editor/document/ErrorLoggingWindow.h"

#include "client/engine/framework/EngineErrorTexts.h"
#include "platform/com/Bstr.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <QWidget>

#include <atomic>
#include <thread>

namespace editor::testing {
namespace {

// A window that records its repaints and the keys it gets, and whether a key came while
// the engine was working.
class Probe : public QWidget {
public:
    explicit Probe(const std::atomic<bool>& engineWorking) : engineWorking_(engineWorking) { resize(50, 40); }

    base::Event painted{base::Event::ResetMode::Auto};
    int keys = 0;
    bool keyWhileEngineWorked = false;

protected:
    void paintEvent(QPaintEvent*) override { painted.Set(); }
    void keyPressEvent(QKeyEvent*) override
    {
        keyWhileEngineWorked = keyWhileEngineWorked || engineWorking_;
        ++keys;
    }

private:
    const std::atomic<bool>& engineWorking_;
};

using SentenceEndQueryTest = DatabaseTest;

TEST_F(SentenceEndQueryTest, WhileTheEngineWorksWindowsRepaintAndItsCallsBackRunButInputWaits)
{
    Fill({{u"ABC.", u"abc"}}, SentenceInfo::kPostEdited);
    FinderEndsAt(u"");
    GetErrorLoggingWindow().Clear();
    QInputDevice::primaryKeyboard(); // made here, on this thread, before the engine's thread makes a key
    std::atomic<bool> engineWorking{false};
    Probe probe(engineWorking);
    probe.show();
    QCoreApplication::processEvents();
    probe.painted.Reset();

    const com::Bstr summary(u"engine trouble");
    std::thread::id engineThread;
    bool reported = false;
    bool repainted = false;
    finder->whileFinding = [&](IDispatch* errorInterface) {
        engineWorking = true;
        engineThread = std::this_thread::get_id();
        com::ComPtr<ITranslationError> alerter;
        VARIANT empty{};
        reported = errorInterface != nullptr && SUCCEEDED(com::ComPtr<IDispatch>(errorInterface).As(&alerter))
                   && SUCCEEDED(alerter->LogError(3, 9999, empty, empty, empty, empty, summary.Get()));
        QCoreApplication::postEvent(&probe, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QMetaObject::invokeMethod(&probe, [&probe] { probe.update(); }, Qt::QueuedConnection);
        repainted = probe.painted.Wait(10000);
        engineWorking = false;
    };
    TypeSrc(4, u" Z");

    EXPECT_NE(engineThread, std::this_thread::get_id()) << "the engine answered from its own apartment";
    EXPECT_EQ(finder->endQuestions, std::vector<std::u16string>{u"ABC. Z"}) << "the engine read the text it was given";
    EXPECT_TRUE(reported);
    VARIANT empty{};
    EXPECT_EQ(GetErrorLoggingWindow().Lines(),
              std::vector<std::u16string>{client::EngineErrorMessage(3, 9999, empty, empty, empty, empty, summary.Get())})
        << "the report was listed while the question waited";
    EXPECT_TRUE(repainted) << "the window repainted while the question waited";
    EXPECT_EQ(probe.keys, 0) << "the key waits for the answer";
    EXPECT_EQ(database.GetSentence(0).GetSrcText(), u"ABC. Z");
    EXPECT_EQ(AlertIds(), std::vector<int>{116});

    QCoreApplication::processEvents(); // a loop's turn delivers what was held
    QCoreApplication::processEvents();
    EXPECT_EQ(probe.keys, 1) << "the held key arrived after the answer";
    EXPECT_FALSE(probe.keyWhileEngineWorked);
    GetErrorLoggingWindow().close();
}

TEST_F(SentenceEndQueryTest, AnEngineWhoseApartmentHasGoneLetsTheTypingContinueTheSentence)
{
    Fill({{u"ABC.", u"abc"}}, SentenceInfo::kPostEdited);
    FinderEndsAt(u"ABC."); // would start a new sentence, could it answer
    engineApartment.End();
    TypeSrc(4, u" Z");
    EXPECT_EQ(States(database), (std::vector<SentenceState>{{0, 7, 0, 4, u"ABC. Z", u"abc",
                                                             SentenceInfo::kPostEdited | SentenceInfo::kEndsUnchecked
                                                                 | SentenceInfo::kSourceChangedAfterTranslation
                                                                 | SentenceInfo::kNeedsTranslation,
                                                             0}}));
    EXPECT_EQ(AlertIds(), std::vector<int>{116});
    EXPECT_TRUE(finder->endQuestions.empty()) << "the question never reached the engine";
}

} // namespace
} // namespace editor::testing
