#pragma once

#include "platform/TableViewCell.h"

// A 66-point comment row: the text, the commenter's masked phone number and the time on a
// white card.
class VRTCommentTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 66;
    static inline const QString ReuseIdentifier = QStringLiteral("commentCell");

    explicit VRTCommentTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                     QWidget* parent = nullptr);

    QWidget* card() const { return m_card; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* tellLabel() const { return m_tellLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }

    // The first 3 and the last 4 characters; the rest as "*". Numbers of 7 or fewer characters
    // keep only their first 3.
    static QString maskedPhoneNumber(const QString& phoneNum);

private:
    QWidget* m_card = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_tellLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
};
