#pragma once

#include "platform/Button.h"
#include "platform/TableViewCell.h"

#include <QPointer>

// The 3G data switch row: the switch only flips its own image.
class ZRThreeGTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("ZRThreeGTableViewCell");

    explicit ZRThreeGTableViewCell(const QString& reuseIdentifier = ReuseIdentifier);

    void switchButtonTouched();
    platform::Button* switchButton() const { return m_switchButton; }

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::Button> m_switchButton;
};
