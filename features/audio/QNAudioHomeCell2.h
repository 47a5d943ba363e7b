#pragma once

#include "features/audio/QNAudioHomeCell2Delegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNAudioGroupModel.h"

#include <memory>

namespace platform {
class TableView;
}

// A row of the audio home: a group as a white card with its title bar ("更多") over its
// programmes four to a line, or the category row (type 3) as tiles three to a line with
// hairlines. One routine lays the row out and gives its height, so the two always agree; every
// layout pass builds the content anew.
class QNAudioHomeCell2 : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAudioHomeCell2");

    explicit QNAudioHomeCell2(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    // A waiting row of the table, else a new one given the delegate (a reused row keeps its own).
    static QNAudioHomeCell2* cellWithTableView(platform::TableView* tableView, QNAudioHomeCell2Delegate* delegate);
    static double heightWithContent(const QNAudioGroupModel* data);

    std::shared_ptr<QNAudioGroupModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNAudioGroupModel> data);
    int selectIndex() const { return m_selectIndex; }
    QNAudioHomeCell2Delegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNAudioHomeCell2Delegate* delegate) { m_delegate.set(delegate); }

    // The events of the row's views (a tile's tag is its item's index).
    void clicked(QWidget* tile);
    void clickedMore();

protected:
    void layoutSubviews() override;

private:
    // Lays the row out in content (content width w) with taps to target when there is one;
    // returns the row's height.
    static double layoutRow(QWidget* content, double w, const QNAudioGroupModel* data, QNAudioHomeCell2* target);

    std::shared_ptr<QNAudioGroupModel> m_data;
    int m_selectIndex = 0;
    platform::WeakDelegate<QNAudioHomeCell2Delegate> m_delegate;
};
