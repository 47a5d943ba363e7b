/*
 * Declares a table cell that hands out its two labels, so its user sets the texts and the cell
 * only their look and place.
 */
#pragma once

#include "platform/TableViewCell.h"

#include <QLabel>
#include <QPointer>

// A row of the feedback list: the text sent and its time.
class ZRFeedBackTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRFeedBackTableViewCell");
    // layoutSubviews() places labels down to 58, so a value below that cuts off the time.
    static constexpr double Height = 64;

    explicit ZRFeedBackTableViewCell(const QString& reuseIdentifier = ReuseIdentifier);

    QLabel* feedBackLabel() const { return m_feedBackLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_feedBackLabel;
    QPointer<QLabel> m_timeLabel;
};
