/*
 * Shows the 3G row as a label and a picture button that swaps between its on and off images at
 * each touch.
 */
#include "features/account/ZRThreeGTableViewCell.h"

#include "base/GWImageService.h"

#include <QApplication>
#include <QLabel>

ZRThreeGTableViewCell::ZRThreeGTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    textLabel()->setText(QStringLiteral("3G流量开关"));
    textLabel()->setFont(QApplication::font()); // the font of the settings rows around it
    m_switchButton = new platform::Button(contentView());
    // The normal state carries the on picture and Selected the off picture, so isSelected() means
    // off.
    m_switchButton->setImage(GWImageService::imageNamed(QStringLiteral("Setting_SwitchOn")));
    m_switchButton->setImage(GWImageService::imageNamed(QStringLiteral("Setting_SwitchOff")),
                             platform::ControlState::Selected);
    connect(m_switchButton, &QAbstractButton::clicked, this, &ZRThreeGTableViewCell::switchButtonTouched);
}

void ZRThreeGTableViewCell::switchButtonTouched()
{
    m_switchButton->setSelected(!m_switchButton->isSelected());
}

void ZRThreeGTableViewCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The button may not exist yet at an early layout. Otherwise it sits 15 from the right and is
    // centred vertically: in a 320 by 44 content view x is 254 and y is 13 / 2, rounded down to 6.
    if (m_switchButton)
        m_switchButton->setGeometry(contentView()->width() - 15 - 51, (contentView()->height() - 31) / 2, 51, 31);
}
