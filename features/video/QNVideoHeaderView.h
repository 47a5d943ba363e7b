#pragma once

#include "platform/Control.h"

#include <QLabel>

// A section's header: the group's name at the left and "更多" at the right; a control without
// press feedback. Hosts give it the group's name.
class QNVideoHeaderView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVideoHeaderView(QWidget* parent = nullptr);

    QString groupName() const { return m_groupName; }
    void setGroupName(const QString& name);
    QLabel* label() const { return m_label; }
    QLabel* moreLabel() const { return m_moreLabel; }

protected:
    void layoutSubviews() override;

private:
    QString m_groupName;
    QLabel* m_label;
    QLabel* m_moreLabel;
};
