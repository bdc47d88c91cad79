// The term extractor library in a process without a QApplication, as a script host without a
// screen loads it: no dialog can open, and runs go on without a progress window.
#include "termextract/test/FrequencyComFixture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace termextract::test {
namespace {

class FrequencyComWithoutWindowsTest : public FrequencyComFixture {};

TEST_F(FrequencyComWithoutWindowsTest, DialogsAnswerMinusOneAndRunsComplete)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    UINT status = 0;
    ASSERT_EQ(object_->DoPropertyDialogFull(&status), S_OK);
    EXPECT_EQ(status, static_cast<UINT>(-1));
    ASSERT_EQ(object_->DoPropertyDialogVer1(&status), S_OK);
    EXPECT_EQ(status, static_cast<UINT>(-1));
    EXPECT_EQ(Settings(*object_), (std::vector<LONG>{4, 2, 1, 0, 0, 1, 1, 1}));

    LONG shown = 0;
    ASSERT_EQ(object_->ShowProgress(1, &shown), S_OK);
    EXPECT_EQ(shown, 1);
    SetCounts(2, 2);
    ASSERT_EQ(StartPair(u"point view. point view."), 1);
    ASSERT_TRUE(WaitUntilIdle(*object_));
    const std::vector<TermView> terms = Terms(*object_, 2);
    ASSERT_EQ(terms.size(), 1U);
    EXPECT_EQ(terms[0].word, u"point view");
    EXPECT_EQ(terms[0].count, 2);
}

} // namespace
} // namespace termextract::test
