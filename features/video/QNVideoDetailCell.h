#pragma once

#include "features/video/QNVideoDetailCellDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/WeakDelegate.h"
#include "services/station/QNVideoDetailModel.h"

#include <QPointF>
#include <memory>

namespace platform {
class Button;
class TableView;
} // namespace platform

// The information row at the top of a detail page: title and coupon, channel or category,
// play and praise counts, and by the record's type a live time line (0), a live description
// (1), a programme description (2) or the episode picker (3). One layout routine draws the row
// and measures it. The record is shared with the host: the cell writes type, segment, ji,
// isPraise and likes back into it.
class QNVideoDetailCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNVideoDetailCell");
    static constexpr double PraiseRelayoutSeconds = 0.5;

    explicit QNVideoDetailCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);
    ~QNVideoDetailCell() override;
    static QNVideoDetailCell* cellWithTableView(platform::TableView* tableView);

    // Empties view, builds the record's layout into it (buttons wired to target when given)
    // and returns the row's height.
    static double layoutSubviewsByData(const QNVideoDetailModel* data, QWidget* view, QNVideoDetailCell* target,
                                       double duration = 0);
    static double heightWithContent(const QNVideoDetailModel* data);
    // The layout kind the record gets: 0..3, or -1 for none.
    static int layoutKind(const QNVideoDetailModel& data);
    // The table a detail page shows this row in: no separators or selection, clear, no vertical
    // bounce or indicator; in parent at frame.
    static platform::TableView* detailTable(QWidget* parent, const QRect& frame,
                                            platform::TableViewDataSource* dataSource,
                                            platform::TableViewDelegate* delegate);
    // Episode columns for the screen's width: 6 from 414, else 5.
    static int episodeColumns();

    std::shared_ptr<QNVideoDetailModel> data() const { return m_data; }
    void setData(std::shared_ptr<QNVideoDetailModel> data) { m_data = std::move(data); }
    QNVideoDetailCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNVideoDetailCellDelegate* delegate) { m_delegate.set(delegate); }
    bool isBroadcast() const { return m_isBroadcast; }
    void setIsBroadcast(bool isBroadcast) { m_isBroadcast = isBroadcast; }

    // The buttons' actions.
    void toggle();
    void segmentClicked(int segment);
    void episodeClicked(int ji);
    void praise(platform::Button* button);
    void coupon(const QPointF& windowPoint);

    // Lays the row out now.
    void layoutSubviews() override;

private:
    // The host's own player finished: the next episode, if any.
    void playbackDidFinish(QObject* player, int reason);

    std::shared_ptr<QNVideoDetailModel> m_data;
    platform::WeakDelegate<QNVideoDetailCellDelegate> m_delegate;
    bool m_isBroadcast = false;
};
