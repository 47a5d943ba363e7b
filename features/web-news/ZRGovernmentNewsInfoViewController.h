/*
 * Declares a page that hands a fixed channel to a news list view. The list exists only after
 * viewDidLoad, so callers must expect null before then.
 */
#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/web-news/ZRColumnInfoListView.h"
#include "services/platformserver/ZRChannelInfo.h"

#include <QPointer>

// The page "政务发布": one news list of the government releases channel, 268.
class ZRGovernmentNewsInfoViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static constexpr int GovernmentChannelID = 268;

    Q_INVOKABLE explicit ZRGovernmentNewsInfoViewController(QObject* parent = nullptr);

    ZRColumnInfoListView* newsInfoListView() const { return m_newsInfoListView; }
    ZRChannelInfo govChannelInfo() const { return m_govChannelInfo; }

protected:
    void viewDidLoad() override;

private:
    // The list is a child of the page's view, which owns it; this pointer turns null when the list
    // is destroyed.
    QPointer<ZRColumnInfoListView> m_newsInfoListView;
    ZRChannelInfo m_govChannelInfo;
};
