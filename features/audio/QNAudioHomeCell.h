#pragma once

#include "features/audio/QNAudioHomeCellDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNAudioGroupModel.h"

#include <memory>

namespace platform {
class TableView;
}

// The earlier row of the audio home, without a title bar: recommended programmes four to a line
// (types 0, 1 and 2) or two lines of category tiles three to a line with dividers (type 3);
// other types draw nothing. Every layout pass builds the content anew.
class QNAudioHomeCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNAudioHomeCell");

    explicit QNAudioHomeCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    // A waiting row (keeping its delegate), else a new one given the delegate.
    static QNAudioHomeCell* cellWithTableView(platform::TableView* tableView, QNAudioHomeCellDelegate* delegate);
    static double heightWithContent(const QNAudioGroupModel* data);

    std::shared_ptr<QNAudioGroupModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNAudioGroupModel> data);
    int selectIndex() const { return m_selectIndex; }
    QNAudioHomeCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNAudioHomeCellDelegate* delegate) { m_delegate.set(delegate); }

    void clicked(QWidget* item);
    void clickedMore();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNAudioGroupModel> m_data;
    int m_selectIndex = 0;
    platform::WeakDelegate<QNAudioHomeCellDelegate> m_delegate;
};
