#pragma once

#include "platform/TableViewCell.h"

namespace platform {
class Label;
}

// A row of the opinion list: the title (cut in the middle when too long), the time and the
// number of replies at the right, at any row width.
class RIVorizavuCell : public platform::TableViewCell {
    Q_OBJECT
public:
    explicit RIVorizavuCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    static double getCellHeight() { return 56; }

    platform::Label* titleLabel() const { return m_titleLabel; }
    platform::Label* timeLabel() const { return m_timeLabel; }
    platform::Label* statusLabel() const { return m_statusLabel; }

protected:
    void layoutSubviews() override;

private:
    platform::Label* m_titleLabel = nullptr;
    platform::Label* m_timeLabel = nullptr;
    platform::Label* m_statusLabel = nullptr;
};
