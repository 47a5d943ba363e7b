// The road camera row and the area header on their own.
#include "features/cameras/VRTRoadAreaHeadView.h"
#include "features/cameras/VRTRoadVideoViewCell.h"
#include "platform/Button.h"
#include "services/camera/VRTAction.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

// Builds a road camera row and an area header with no page or window around them, then checks
// their frames, their texts and what a tap sends on. Two small recorders act as owners and keep
// the calls they get in a list, in order. Both tests tap once with no owner set and again with
// one, so the recorded list must hold just the later taps.
struct CollectOwner : QObject, RoadVideoViewCellDelegate {
    void isCollectRoadVidio(bool isCollect, const VRTPanvizor& panvizor) override
    {
        // The bool goes through the integer form of arg, so true for camera 2006 is recorded as
        // "1:2006" and false as "0:2006".
        calls << QStringLiteral("%1:%2").arg(isCollect).arg(panvizor.vizoIdText());
    }
    QStringList calls;
};

struct HeaderOwner : QObject, AreaViewDelegate {
    void selectedWith(VRTRoadAreaHeadView* headView) override { taps << headView; }
    QList<VRTRoadAreaHeadView*> taps;
};

VRTPanvizor cameraWithId(const QVariant& id)
{
    VRTPanvizor camera;
    camera.vizoId = id;
    camera.puName = QStringLiteral("栖湖南路口");
    return camera;
}

} // namespace

TEST(RoadRows, ACollectedIdSelectsTheButtonAndATapTellsTheOwner)
{
    VRTRoadVideoViewCell cell;
    cell.resize(375, 57);
    EXPECT_EQ(cell.visitCoutLabel()->text(), QStringLiteral("0人"));
    EXPECT_EQ(cell.collectButton()->geometry(), QRect(375 - 46, 0, 46, 57));

    // The collected list holds the id as a number of another kind: the texts match.
    cell.judgeIsSelectPanvizor(cameraWithId(2006), {cameraWithId(1), cameraWithId(2006.0)});
    EXPECT_TRUE(cell.vizos().isCollect);
    EXPECT_TRUE(cell.collectButton()->isSelected());
    // 20060 begins with 2006, so a match by prefix would fail here. The call must also clear the
    // selection left by the match before it.
    cell.judgeIsSelectPanvizor(cameraWithId(2006), {cameraWithId(20060)});
    EXPECT_FALSE(cell.collectButton()->isSelected());

    // Without an owner the tap is counted and the button stays.
    QStringList events = testsupport::analyticsEventsDuring([&] { cell.collectButton()->click(); });
    EXPECT_EQ(events, QStringList({"E_C_trafficVideo_collectVideoClick"}));
    EXPECT_FALSE(cell.collectButton()->isSelected());

    CollectOwner owner;
    cell.setDelegate(&owner);
    cell.collectButton()->click();
    cell.collectButton()->click();
    // The recorder changes nothing on the cell, so 1 followed by 0 shows that the cell flips its
    // own state between the two taps.
    EXPECT_EQ(owner.calls, QStringList({"1:2006", "0:2006"}));
    EXPECT_FALSE(cell.collectButton()->isSelected());
}

TEST(RoadRows, AHeaderShowsItsAreaAndTellsItsOwnerOfATap)
{
    VRTAction area;
    area.actionName = QStringLiteral("栖湖南路");
    VRTRoadAreaHeadView header(QRect(0, 0, 375, 55), area);
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("栖湖南路"));
    EXPECT_EQ(header.backBtn()->geometry(), QRect(0, 0, 375, 55));
    EXPECT_EQ(header.imageButton()->geometry(), QRect(14, 20, 12, 12));
    EXPECT_FALSE(header.open());
    header.backBtn()->click(); // nobody listens

    HeaderOwner owner;
    header.setDelegate(&owner);
    header.backBtn()->click();
    EXPECT_EQ(owner.taps, QList<VRTRoadAreaHeadView*>({&header}));
}
