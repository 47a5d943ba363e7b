/*
 * Extends the base tab strip with a way to lay out its pages again and with event counting on two
 * of its tabs. reloadScollViewItemView() first clears the page area, then adds the tabs' current
 * views side by side; buttonAction() lets the base class handle the tap before it looks at the
 * button's tag.
 */
#include "base/VRTButtonsSwitchViewScrollView.h"

#include "platform/AnalyticsService.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/ViewTag.h"

VRTButtonsSwitchViewScrollView::VRTButtonsSwitchViewScrollView(QWidget* parent)
    : GWButtonsSwitchViewScrollView(parent)
{
}

void VRTButtonsSwitchViewScrollView::reloadScollViewItemView()
{
    platform::ScrollView* pages = itemsDetailScrollView();
    const QList<GWItemAndViewInfo> tabs = buttonsInfoList();
    // findChildren() returns a finished list, so children can be detached during the loop. Views
    // still used by a tab are detached, not deleted, because the second loop adds them back.
    for (QWidget* child : pages->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool kept = std::any_of(tabs.begin(), tabs.end(),
                                      [child](const GWItemAndViewInfo& tab) { return tab.view() == child; });
        if (kept)
            child->setParent(nullptr);
        else
            child->deleteLater();
    }
    const int width = pages->width();
    const int height = pages->height();
    for (int i = 0; i < tabs.size(); ++i) {
        // A tab without a view leaves its slot empty: positions follow the tab index, so at width
        // 320 the third page is at x = 640 either way.
        if (QWidget* page = tabs[i].view()) {
            page->setGeometry(width * i, 0, width, height);
            pages->addSubview(page);
            // Changing a widget's parent hides it, so a page that was detached above must be shown
            // again.
            page->show();
        }
    }
}

void VRTButtonsSwitchViewScrollView::buttonAction(platform::Button* button)
{
    GWButtonsSwitchViewScrollView::buttonAction(button);
    if (!button)
        return;
    const int tag = platform::ViewTag::tag(button);
    if (tag == ButtonTagBase + 1)
        platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficVideo_nearRoadClick"));
    else if (tag == ButtonTagBase + 2)
        platform::AnalyticsService::shared().event(QStringLiteral("E_C_trafficVideo_oftenBlockClick"));
}
