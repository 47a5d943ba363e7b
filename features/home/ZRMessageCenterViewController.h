#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "services/platformserver/ZRPushMessageStore.h"

#include <QDateTime>
#include <QPointer>
#include <functional>

class QLabel;

// The stored push messages, newest first: a row shows how long ago the message came and its
// text, opens its web page when it has an "app" or "wap" value, and a swipe deletes it from the
// store (by the key it was read under). The list of keys is read again whenever the page comes on
// screen and whenever a new message has been stored; a message is decoded when its row is shown,
// and a row whose message cannot be decoded is taken out.
class ZRMessageCenterViewController : public GWAppBaseViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int TimeLabelTag = 123;
    static constexpr int MessageLabelTag = 122;

    explicit ZRMessageCenterViewController(QObject* parent = nullptr);
    ~ZRMessageCenterViewController() override;

    static QStringList readMessPlist();
    void OnRefreshV7MessageCenter();

    // The time used for the relative times (tests set a fixed one).
    static void setNowProvider(std::function<QDateTime()> now);
    // The relative time of a stored message; a message without a usable time dates from
    // 4 November 2015.
    static QString timeTextOf(const ZRHomePageAppItemInfo& message, const QDateTime& now);

    // The keys of the rows, newest first.
    QStringList keys() const { return m_keys; }
    platform::TableView* tableView() const { return m_tableView; }
    platform::ImageView* emptyImgView() const { return m_emptyImgView; }
    QLabel* emptyLabel() const { return m_emptyLabel; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void commitEditingStyle(platform::TableView* tableView, platform::TableViewDataSource::EditingStyle style,
                            const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void showEmptyState(bool empty);
    std::optional<ZRHomePageAppItemInfo> messageAt(int row);

    QPointer<platform::TableView> m_tableView;
    QPointer<platform::ImageView> m_emptyImgView;
    QPointer<QLabel> m_emptyLabel;
    QStringList m_keys;
};
