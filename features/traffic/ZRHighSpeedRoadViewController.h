#pragma once

#include "base/GWAppBaseViewController.h"

#include <QPointer>
#include <QVariantMap>

// "高速路况": the news channel 269 ("高速路况") in the news section's channel list view, which
// loads it, refreshes and shows it by itself. The list view is made by name ("ZRColumnInfoListView"
// when the news section has registered it, else this feature's stand-in list) and given the
// channel through its requestNewsWithChannelInfo.
class ZRHighSpeedRoadViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    static constexpr int ChannelId = 269;

    explicit ZRHighSpeedRoadViewController(QObject* parent = nullptr);

    QWidget* newsInfoListView() const { return m_newsInfoListView; }
    QVariantMap govChannelInfo() const { return m_govChannelInfo; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QWidget> m_newsInfoListView;
    QVariantMap m_govChannelInfo;
};
