#pragma once

#include "platform/TableViewDataSource.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QLabel;

namespace platform {
class TableView;
}

// Stands in for the news section's channel list view on the high-speed road page until that view
// is registered: the titles of page 1 of one channel's news, or the failure's description.
class ZRHighSpeedRoadNewsListView : public QWidget, public platform::TableViewDataSource {
    Q_OBJECT
public:
    explicit ZRHighSpeedRoadNewsListView(QWidget* parent = nullptr);

    // The channel as {"id": number, "name": text}; loads its page 1.
    Q_INVOKABLE void requestNewsWithChannelInfo(const QVariant& channelInfo);

    QStringList titles() const { return m_titles; }
    QLabel* messageLabel() const { return m_message; }
    platform::TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<platform::TableView> m_tableView;
    QLabel* m_message = nullptr;
    QStringList m_titles;
};
