#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "services/platformserver/ZRChannelInfo.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <optional>

class ZRColumnInfoListView;

// The news page "新闻资讯": four channel tabs over a paged area holding one news list per
// channel. The opener's channel marks its tab (else the first tab) and that list first loads the
// opener's channel itself; every tap on a tab and every swipe that comes to rest reloads the
// list of the tab then marked. The marked tab has an orange title and underline.
class ZRNewsInfoViewController : public GWAppBaseViewController, public platform::ScrollViewDelegate {
    Q_OBJECT
    Q_PROPERTY(ZRChannelInfo currentChannelInfo READ currentChannelInfo WRITE setCurrentChannelInfo)
public:
    static constexpr int FirstTabTag = 60000;

    Q_INVOKABLE explicit ZRNewsInfoViewController(QObject* parent = nullptr);
    ~ZRNewsInfoViewController() override;

    // The channel to show first; read while unset it becomes the recommended news ("推荐", id 0).
    ZRChannelInfo currentChannelInfo();
    void setCurrentChannelInfo(const ZRChannelInfo& channelInfo) { m_currentChannelInfo = channelInfo; }

    // The four tab channels in tab order.
    static QList<ZRChannelInfo> tabChannels();
    // The analytics event of a tab tag; empty outside the four tabs.
    static QString eventOfTabTag(int tag);

    platform::ScrollView* columnListScrollView() const { return m_columnListScrollView; }
    platform::ScrollView* contextScrollView() const { return m_contextScrollView; }
    QList<ZRChannelInfo> channelInfoList() const { return m_channelInfoList; }
    int currentcolumnClickedButtonTag() const { return m_currentcolumnClickedButtonTag; }
    QLabel* channelLineLabel() const { return m_channelLineLabel; }
    // The tab of a position, or nullptr.
    platform::Button* tabButton(int index) const;
    // The list of a position, or nullptr.
    ZRColumnInfoListView* listView(int index) const;

    void fillDataToColumnListView();
    // The list at the paged area's offset, or nullptr.
    ZRColumnInfoListView* getChannelInfoTableView() const;
    void actionClicked(platform::Button* button);
    void channelSwitchUIChangeWithPreButton(QWidget* previous, QWidget* current);

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;

private:
    void scrollTabBarToTab(const QWidget* tab);
    void sendEventOfMarkedTab() const;

    std::optional<ZRChannelInfo> m_currentChannelInfo;
    QPointer<platform::ScrollView> m_columnListScrollView;
    QPointer<platform::ScrollView> m_contextScrollView;
    QList<ZRChannelInfo> m_channelInfoList;
    int m_currentcolumnClickedButtonTag = FirstTabTag;
    QPointer<QLabel> m_channelLineLabel;
};
