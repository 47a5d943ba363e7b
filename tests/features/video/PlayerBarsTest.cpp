// The player bars: the portrait bottom bar flips its play button only when its delegate
// answers and reports its tag; the full-screen bottom bar reports a flag and flips nothing;
// the two playState() take opposite senses.
#include "base/QNImageExtension.h"
#include "features/video/QNVideoBottomVBar.h"
#include "features/video/QNVideoDetailPlayBarBottom.h"
#include "platform/Button.h"
#include "platform/ViewTag.h"

#include <gtest/gtest.h>

namespace {

struct BarListener : QNVideoDetailPlayBarBottomDelegate, QNVideoBottomVBarDelegate {
    bool answers = true;
    QList<int> tags;
    QList<bool> playingSeen;
    QList<int> flags;
    bool videoDetailPlayBarBottom(QNVideoDetailPlayBarBottom* bar) override
    {
        tags << platform::ViewTag::tag(bar);
        playingSeen << bar->isPlay();
        return answers;
    }
    bool videoBottomVBar(QNVideoBottomVBar* bar) override
    {
        flags << bar->flag();
        return true;
    }
};

QImage picture(const char* name)
{
    return QNImageExtension::imageWithName(QString::fromLatin1(name));
}

} // namespace

TEST(PlayerBars, ThePortraitBarFlipsOnlyForADelegateThatAnswersAndReportsItsTag)
{
    BarListener listener;
    QNVideoDetailPlayBarBottom bar;
    bar.setDelegate(&listener);
    bar.playState(true);
    EXPECT_TRUE(bar.isPlay());
    EXPECT_TRUE(bar.button()->isSelected());
    EXPECT_EQ(bar.button()->image(), picture("icon_zanting"));

    bar.clicked(0);
    EXPECT_FALSE(bar.isPlay()); // flipped before the delegate hears it
    EXPECT_EQ(listener.playingSeen, QList<bool>{false});
    EXPECT_EQ(bar.button()->image(), picture("icon_bofang"));

    listener.answers = false;
    bar.clicked(0);
    EXPECT_FALSE(bar.isPlay()); // not answered: as it was
    EXPECT_FALSE(bar.button()->isSelected());

    bar.clicked(1);
    EXPECT_EQ(listener.tags, (QList<int>{0, 0, 1}));
    EXPECT_FALSE(bar.isPlay()); // full screen changes nothing of the play button
}

TEST(PlayerBars, TheFullScreenBarReportsFlagsAndTakesTheOppositeSense)
{
    BarListener listener;
    QNVideoBottomVBar bar(QRect(0, 0, 40, 667));
    bar.setDelegate(&listener);
    for (int flag : {0, 1, 2})
        bar.clicked(flag);
    EXPECT_EQ(listener.flags, (QList<int>{0, 1, 2}));

    bar.playState(true); // paused: the play picture
    const QImage paused = bar.playBtn()->image();
    bar.playState(false);
    const QImage playing = bar.playBtn()->image();
    // The portrait bar's pictures, turned a quarter turn.
    EXPECT_EQ(paused, QNImageExtension::imageRotatedByDegrees(picture("icon_bofang"), 90));
    EXPECT_EQ(playing, QNImageExtension::imageRotatedByDegrees(picture("icon_zanting"), 90));
    QNVideoDetailPlayBarBottom portrait;
    portrait.playState(true); // playing: the pause picture
    EXPECT_EQ(portrait.button()->image(), picture("icon_zanting"));
}
