#pragma once

#include "features/video/QNVideoHomeCell2.h"

#include <QPointer>

class QNVideoHeaderView;

// The earlier section cell of the video home, kept beside QNVideoHomeCell2 with its interface,
// look, tiles and reuse identifier. It differs in that its rows have fixed heights from the
// screen width, the section is fitted into the row at each layout pass (below a 15-point gap),
// it makes one header with the cell and reuses it, its short videos are not marked as on the
// home page, and it does not pass their share event on.
class QNVideoHomeCell : public QNVideoHomeCell2 {
    Q_OBJECT
public:
    explicit QNVideoHomeCell(const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    // A waiting cell of this kind from the table, else a new one; either way with the delegate.
    static QNVideoHomeCell* cellWithTableView(platform::TableView* tableView, QNVideoHomeCell2Delegate* delegate);
    // The row's fixed height for the section's type at the screen width; 0 for a section
    // without children or of another type.
    static double heightWithContent(const QNVideoGroupModel* data);

    QNVideoHeaderView* headerView() const { return m_header; }

    bool videlShortViewShare(QNVidelShortView* view) override;

protected:
    void layoutSubviews() override;

private:
    QPointer<QNVideoHeaderView> m_header;
};
