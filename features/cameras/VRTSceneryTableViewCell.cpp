/*
 * Lays out one fixed-height row at construction and offers two setters that format what the owner
 * passes in. Positions are plain numbers measured from the row's left edge, except for the arrow
 * and the bottom line, which use the screen width.
 */
#include "features/cameras/VRTSceneryTableViewCell.h"

#include "base/GWImageService.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QUrl>

namespace VRTSceneryTableViewCellLook {

const QString Bundle = QStringLiteral("VRTSceneryViewImage");

QImage sceneryPicture(const char* name)
{
    return GWImageService::imageNamedInBundle(QString::fromLatin1(name), Bundle);
}

} // namespace VRTSceneryTableViewCellLook

VRTSceneryTableViewCell::VRTSceneryTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace VRTSceneryTableViewCellLook;
    // The screen's width is used, not the cell's own, and the positions are not recomputed on a
    // resize.
    const int W = platform::Screen::mainScreen().width();
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, Qt::white);
    QWidget* content = contentView();

    m_sceneryImageView = new platform::ImageView(content);
    // Eight points above and below centre the 46-point picture in the 62-point row. The texts
    // start at 90, eight points after its right edge at 82.
    m_sceneryImageView->setGeometry(14, 8, 68, 46);
    m_titleLabel = platform::Label::withFont(content, QRect(90, 16, 200, 16), 16, QColor(0x3E, 0x3E, 0x3E));
    m_popularityLabel = platform::Label::withFont(content, QRect(90, 40, 180, 10), 10, QColor(148, 148, 148));

    m_arrowButton = new platform::Button(content);
    // With a screen width of 320 the button spans 262 to 306.
    m_arrowButton->setGeometry(W - 14 - 44, 0, 44, Height);
    m_arrowButton->setImage(sceneryPicture("SceneryList_arrowImage_nomal"));
    m_arrowButton->setImage(sceneryPicture("SceneryList_arrowImage_selected"), platform::ControlState::Selected);
    m_arrowButton->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Right);
    // Mouse events pass through the arrow to the row beneath, so a tap on it counts as a tap on
    // the row.
    m_arrowButton->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* bottomLine = new QLabel(content);
    // This line at y = 61 stands in for the separator switched off above.
    bottomLine->setGeometry(0, Height - 1, W, 1);
    platform::ViewColors::setBackgroundColor(bottomLine, QColor(0xEC, 0xEC, 0xEC));
}

void VRTSceneryTableViewCell::loadSceneryImage(const QString& address)
{
    m_sceneryImageView->setImageWithURL(QUrl(address),
                                        VRTSceneryTableViewCellLook::sceneryPicture("scenery_defaultImage"));
}

void VRTSceneryTableViewCell::setPopularity(const QVariant& count)
{
    // toInt() gives 0 for an invalid or non-numeric value, so a missing count reads as 0.
    m_popularityLabel->setText(QStringLiteral("人气：%1").arg(count.toInt()));
}
