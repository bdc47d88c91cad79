#include "client/framework/HoverWndOwner.h"

#include "platform/ui/TickClock.h"

#include <QCursor>
#include <QWidget>

#include <gmock/gmock.h>

#include <optional>

namespace client {
namespace {

// An owner whose tip, when it has one, is a 20 × 20 square around the pointer with one line.
class ScriptedOwner final : public HoverWndOwner {
public:
    using HoverWndOwner::HoverWndOwner;

    bool GetHoverInfo(QPoint& point, QRect& hotRectangle, std::vector<std::u16string>& lines) override
    {
        ++asked;
        if (!hasTip)
            return false;
        hotRectangle = QRect(point - QPoint(10, 10), QSize(20, 20));
        lines = {u"tip"};
        point += QPoint(0, 16);
        return true;
    }

    int asked = 0;
    bool hasTip = true;
};

class HoverWndOwnerTest : public ::testing::Test {
protected:
    HoverWndOwnerTest()
    {
        ui::SetTickSource([this] { return now; });
        window.setGeometry(100, 100, 300, 200);
        inner.setGeometry(10, 10, 400, 100); // reaches past its parent's right edge
        window.show();
        owner.emplace(&inner);
    }
    ~HoverWndOwnerTest() override { ui::SetTickSource({}); }

    // Moves the pointer to the point of the inner widget, in its own coordinates.
    void PointAt(int x, int y) { QCursor::setPos(inner.mapToGlobal(QPoint(x, y))); }

    std::uint64_t now = 5000;
    QWidget window;
    QWidget inner{&window};
    std::optional<ScriptedOwner> owner;
};

TEST_F(HoverWndOwnerTest, TheHoverAreaIsTheOwnersCutToItsAncestors)
{
    const QPoint corner = inner.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(owner->GetHoverArea(), QRect(corner, QSize(290, 100)));
}

struct IdleCase {
    const char* name;
    bool enabled;
    std::uint64_t rested; // milliseconds since the owner was made
    QPoint pointer;       // in the inner widget
    bool asked;
    bool tipShown;
};

void PrintTo(const IdleCase& c, std::ostream* out)
{
    *out << c.name;
}

class IdleStep : public HoverWndOwnerTest, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(IdleStep, AsksForATipOnlyWhenAllowedRestedAndInsideTheArea)
{
    const IdleCase& c = GetParam();
    owner->enabled = c.enabled;
    PointAt(c.pointer.x(), c.pointer.y());
    now += c.rested;
    EXPECT_FALSE(owner->OnHoverTimer());
    EXPECT_EQ(owner->asked, c.asked ? 1 : 0);
    EXPECT_EQ(!owner->HotRectangle().isEmpty(), c.tipShown);
}

INSTANTIATE_TEST_SUITE_P(
    HoverWndOwnerTest, IdleStep,
    ::testing::Values(IdleCase{"due", true, 201, {50, 50}, true, true},
                      IdleCase{"restedExactlyTheDelay", true, 200, {50, 50}, false, false},
                      IdleCase{"disabled", false, 1000, {50, 50}, false, false},
                      IdleCase{"outsideTheOwner", true, 1000, {50, 150}, false, false},
                      IdleCase{"insideTheOwnerButPastItsParent", true, 1000, {350, 50}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoverWndOwnerTest, ATipStaysWhileThePointerStaysInItsHotRectangleAndGoesWhenItLeaves)
{
    PointAt(50, 50);
    now += 1000;
    owner->OnHoverTimer();
    ASSERT_EQ(owner->asked, 1);
    EXPECT_EQ(owner->TipLines(), std::vector<std::u16string>{u"tip"});
    EXPECT_EQ(owner->TipPosition(), inner.mapToGlobal(QPoint(50, 66)));

    PointAt(55, 45);
    now += 1000;
    owner->OnHoverTimer();
    EXPECT_EQ(owner->asked, 1) << "the pointer stayed inside the hot rectangle";

    owner->hasTip = false;
    PointAt(80, 50);
    now += 1000;
    owner->OnHoverTimer();
    EXPECT_EQ(owner->asked, 2);
    EXPECT_TRUE(owner->HotRectangle().isEmpty());
    EXPECT_TRUE(owner->TipLines().empty());

    // Hiding restarts the delay.
    owner->hasTip = true;
    owner->OnHoverTimer();
    EXPECT_EQ(owner->asked, 2);
    now += 201;
    owner->OnHoverTimer();
    EXPECT_EQ(owner->asked, 3);
}

TEST_F(HoverWndOwnerTest, ATipIsHiddenWhenTipsAreNoLongerAllowed)
{
    PointAt(50, 50);
    now += 1000;
    owner->OnHoverTimer();
    ASSERT_FALSE(owner->HotRectangle().isEmpty());
    owner->enabled = false;
    owner->OnHoverTimer();
    EXPECT_TRUE(owner->HotRectangle().isEmpty());
    EXPECT_EQ(owner->asked, 1);
}

} // namespace
} // namespace client
