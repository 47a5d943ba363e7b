/*
 * Checks a strip of tab buttons above a row of pages. initItemButtonHeight takes the button height
 * and a list of titles and pages, then lays out the buttons, the line under the selected one and
 * the scroll view with the pages. A tap and a finished swipe must leave the same state behind: the
 * selected tag and the line agree with the page in view. Helpers find the buttons and their
 * backgrounds by tag under topButtonView, and the camera module's class goes through the same
 * helpers, with its analytics events and page replacement checked on top.
 */
#include "base/GWButtonsSwitchViewScrollView.h"
#include "base/VRTButtonsSwitchViewScrollView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/ViewTag.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

using platform::ViewTag;

namespace {

// The pages are created without a parent; the strip places them in its scroll view when it is
// given the list.
QList<GWItemAndViewInfo> tabs(int count)
{
    QList<GWItemAndViewInfo> list;
    for (int i = 0; i < count; ++i) {
        GWItemAndViewInfo info;
        info.setTitle(QStringLiteral("标签%1").arg(i));
        info.setView(new QWidget);
        list.append(info);
    }
    return list;
}

QImage filled(Qt::GlobalColor color)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

platform::Button* button(GWButtonsSwitchViewScrollView& view, int i)
{
    // Button i carries the tag 20000 + i, the same number that currentcolumnClickedButtonTag
    // reports. A missing view, or one of another class, comes back as null.
    return qobject_cast<platform::Button*>(ViewTag::viewWithTag(view.topButtonView(), 20000 + i));
}

// How many background views show the selected picture.
int selectedBackgrounds(GWButtonsSwitchViewScrollView& view, int count, const QImage& selected)
{
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        auto* background = qobject_cast<platform::ImageView*>(ViewTag::viewWithTag(view.topButtonView(), 30000 + i));
        // The condition adds 0 or 1. A background that was not made counts as 0, so the function
        // also works for a strip without background pictures.
        shown += background && background->image() == selected;
    }
    return shown;
}

} // namespace

TEST(ButtonsSwitchView, EqualButtonsOverOnePagePerTabAndATapJumpsToItsPage)
{
    GWButtonsSwitchViewScrollView view;
    view.setGeometry(0, 0, 375, 300);
    view.show();
    // The geometry is set before this call because the sizes come from it: 375 / 3 = 125 points a
    // button, and 300 - 40 = 260 points of height for a page.
    view.initItemButtonHeight(40, tabs(3));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(button(view, i), nullptr);
        EXPECT_EQ(button(view, i)->geometry(), QRect(125 * i, 0, 125, 40));
        EXPECT_EQ(button(view, i)->title(), QStringLiteral("标签%1").arg(i));
        EXPECT_EQ(button(view, i)->titleColor(), QColor(0xff, 0x3b, 0x30)); // the system red
        EXPECT_EQ(button(view, i)->font().pixelSize(), 17);
        EXPECT_EQ(view.itemsDetailScrollView()->frameInContent(view.buttonsInfoList()[i].view()),
                  QRect(375 * i, 0, 375, 260));
    }
    EXPECT_EQ(view.itemsDetailScrollView()->geometry(), QRect(0, 40, 375, 260));
    EXPECT_EQ(view.itemsDetailScrollView()->contentSize(), QSizeF(1125, 300)); // as tall as the whole view
    EXPECT_EQ(view.currentcolumnClickedButtonTag(), 20000);
    // The line is 2 points high and sits inside the button row, at 40 - 2 = 38.
    EXPECT_EQ(view.lineLabel()->geometry(), QRect(0, 38, 125, 2));
    EXPECT_EQ(view.lineLabel()->palette().color(QPalette::Window), QColor(0x00, 0x7a, 0xff)); // the system blue

    QTest::mouseClick(button(view, 2), Qt::LeftButton);
    // Page 2 starts at 2 * 375 = 750. The offset is read straight after the click with no time to
    // animate, so the tap has to jump.
    EXPECT_EQ(view.itemsDetailScrollView()->contentOffset(), QPointF(750, 0));
    EXPECT_EQ(view.lineLabel()->geometry(), QRect(250, 38, 125, 2));
    EXPECT_EQ(view.currentcolumnClickedButtonTag(), 20002);
}

TEST(ButtonsSwitchView, ASwipeSelectsTheTabOfItsPageAndOneBackgroundShowsTheSelection)
{
    const QImage normal = filled(Qt::gray);
    const QImage selected = filled(Qt::blue);
    // The normal picture decides whether backgrounds exist at all: with it there is one for each
    // of the six tabs, while the selected picture alone makes none.
    const struct {
        bool withNormalPicture;
        int backgroundsMade;
    } looks[] = {{true, 6}, {false, 0}};
    for (const auto& look : looks) {
        GWButtonsSwitchViewScrollView view;
        view.setGeometry(0, 0, 414, 300);
        if (look.withNormalPicture)
            view.setButtonViewBgImage(normal);
        // Both pictures are set before initItemButtonHeight, which is the call that makes the
        // backgrounds.
        view.setButtonViewSelectedBgImage(selected);
        view.initItemButtonHeight(44, tabs(6));
        int made = 0;
        for (int i = 0; i < 6; ++i)
            made += ViewTag::viewWithTag(view.topButtonView(), 30000 + i) != nullptr;
        EXPECT_EQ(made, look.backgroundsMade);
        EXPECT_EQ(selectedBackgrounds(view, 6, selected), look.withNormalPicture ? 1 : 0);

        platform::ScrollView* pages = view.itemsDetailScrollView();
        // Puts the scroll view on page 5, at 2070, before the end of the swipe is reported by
        // hand; the handler works out the tab from this offset.
        pages->setContentOffset(QPointF(414 * 5, 0));
        view.scrollViewDidEndDecelerating(pages);
        EXPECT_EQ(view.currentcolumnClickedButtonTag(), 20005);
        EXPECT_EQ(view.lineLabel()->geometry().x(), button(view, 5)->x());
        EXPECT_EQ(selectedBackgrounds(view, 6, selected), look.withNormalPicture ? 1 : 0);
        if (look.withNormalPicture) {
            auto* last = qobject_cast<platform::ImageView*>(ViewTag::viewWithTag(view.topButtonView(), 30005));
            EXPECT_EQ(last->image(), selected);
            EXPECT_EQ(last->imageCaps(), QMargins(0, 0, 1, 0)); // stretched but for its right-most point
        }
        // Going back from tab 5 to tab 1 must also reset the background of tab 5, or the count
        // would be 2.
        view.buttonAction(button(view, 1));
        EXPECT_EQ(selectedBackgrounds(view, 6, selected), look.withNormalPicture ? 1 : 0);
        EXPECT_EQ(view.lineLabel()->geometry().x(), button(view, 1)->x());
    }
}

TEST(ButtonsSwitchView, NoTabsBuildNothing)
{
    GWButtonsSwitchViewScrollView view;
    view.setGeometry(0, 0, 320, 200);
    view.initItemButtonHeight(40, {});
    EXPECT_EQ(view.topButtonView(), nullptr);
    EXPECT_TRUE(view.findChildren<platform::Button*>().isEmpty());
    // Stays 0 rather than 20000, because there is no first tab to select.
    EXPECT_EQ(view.currentcolumnClickedButtonTag(), 0);
}

// --- the camera module's twin --------------------------------------------------------------

TEST(CameraTabStrip, OnlyTheSecondAndThirdTabsAreCountedForEveryOwner)
{
    VRTButtonsSwitchViewScrollView strip;
    strip.setGeometry(0, 0, 320, 400);
    strip.show();
    strip.initItemButtonHeight(47, tabs(4));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(button(strip, i)->geometry(), QRect(80 * i, 0, 80, 47));
    // Four tabs on 320 points are 80 wide, and the line sits at 47 - 2 = 45.
    EXPECT_EQ(strip.lineLabel()->geometry(), QRect(0, 45, 80, 2));

    // Clicks the tabs in the order 1, 2, 3, 0. Tabs 1 and 2 give one event each, in that order,
    // while tabs 3 and 0 change the selection without an event. Ending on tab 0 explains the tag
    // 20000 below.
    const QStringList events = testsupport::analyticsEventsDuring([&] {
        for (int i : {1, 2, 3, 0})
            QTest::mouseClick(button(strip, i), Qt::LeftButton);
    });
    EXPECT_EQ(events, QStringList({"E_C_trafficVideo_nearRoadClick", "E_C_trafficVideo_oftenBlockClick"}));
    EXPECT_EQ(strip.currentcolumnClickedButtonTag(), 20000);

    // A swipe to the last page of a 414-point strip selects its tab and counts nothing.
    VRTButtonsSwitchViewScrollView wide;
    wide.setGeometry(0, 0, 414, 400);
    wide.initItemButtonHeight(47, tabs(4));
    const QStringList swiped = testsupport::analyticsEventsDuring([&] {
        wide.itemsDetailScrollView()->setContentOffset(QPointF(414 * 3, 0));
        wide.scrollViewDidEndDecelerating(wide.itemsDetailScrollView());
    });
    EXPECT_TRUE(swiped.isEmpty());
    EXPECT_EQ(wide.currentcolumnClickedButtonTag(), 20003);
    // Compared with the button rather than a number, since 414 / 4 = 103.5 is not a whole pixel
    // position.
    EXPECT_EQ(wide.lineLabel()->geometry().x(), button(wide, 3)->x());
}

TEST(CameraTabStrip, ReloadPutsAReplacedPageInItsPlace)
{
    VRTButtonsSwitchViewScrollView strip;
    strip.setGeometry(0, 0, 375, 300);
    strip.show();
    const QList<VRTItemAndViewInfo> pages = tabs(2);
    strip.initItemButtonHeight(40, pages);
    // A QPointer turns null when its widget is destroyed, which is how the test sees that the old
    // page was deleted and not just taken out.
    QPointer<QWidget> placeholder = pages[1].view();

    // The owner gives the tab its new page and asks for the pages again.
    auto* table = new QWidget;
    QList<VRTItemAndViewInfo> replaced = strip.buttonsInfoList();
    replaced[1].setView(table);
    // The list is edited as a copy, so the strip learns of the new page through this setter; the
    // reload that follows puts it in place.
    strip.setButtonsInfoList(replaced);
    strip.reloadScollViewItemView();
    testsupport::processEvents();
    EXPECT_EQ(table->parentWidget(), strip.itemsDetailScrollView()->contentView());
    // The new page takes the slot of tab 1: one page width in, at x = 375, and 300 - 40 = 260
    // high.
    EXPECT_EQ(strip.itemsDetailScrollView()->frameInContent(table), QRect(375, 0, 375, 260));
    EXPECT_TRUE(placeholder.isNull()) << "a page no tab holds goes";

    VRTButtonsSwitchViewScrollView empty;
    empty.initItemButtonHeight(40, {});
    EXPECT_EQ(empty.topButtonView(), nullptr) << "an empty list builds nothing";
}
