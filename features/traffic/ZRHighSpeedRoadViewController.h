#pragma once

#include "base/GWAppBaseViewController.h"
#include "services/platformserver/ZRChannelInfo.h"

#include <QPointer>

// "高速路况": the news channel 269 ("高速路况") in the news section's channel list view
// ("ZRColumnInfoListView", made by name), which loads it, refreshes it, draws its typed rows and
// opens an item's detail by itself.
class ZRHighSpeedRoadViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static constexpr int ChannelId = 269;

    explicit ZRHighSpeedRoadViewController(QObject* parent = nullptr);

    // nullptr when no list view class is registered.
    QWidget* newsInfoListView() const { return m_newsInfoListView; }
    ZRChannelInfo govChannelInfo() const { return m_govChannelInfo; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QWidget> m_newsInfoListView;
    ZRChannelInfo m_govChannelInfo;
};
