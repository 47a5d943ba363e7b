/*
 * Builds a table row from a 40 by 40 icon and a wrapping grey label, both children of the content
 * view. They are placed at each layout pass, since their geometry depends on the row's size.
 */
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionEmptyCell.h"

#include "base/GWImageService.h"
#include "platform/ImageView.h"

#include <QLabel>

ZRAuthorityBroadCastCustomRoadConditionEmptyCell::ZRAuthorityBroadCastCustomRoadConditionEmptyCell(
    const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_icon = new platform::ImageView(GWImageService::imageNamed(QStringLiteral("Roadcondition_NoCollectedRoads")),
                                     contentView());
    auto* text = new QLabel(QStringLiteral("还没有收藏的道路，点击路况右侧的星标即可收藏"), contentView());
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(13);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: rgb(163, 163, 163);"));
    m_text = text;
}

void ZRAuthorityBroadCastCustomRoadConditionEmptyCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    const int h = contentView()->height();
    // Centres the icon: in a content view 78 high its top is (78 - 40) / 2 = 19.
    m_icon->setGeometry(20, (h - 40) / 2, 40, 40);
    // The text starts 12 after the icon's right edge (20 + 40 + 12 = 72) and ends 20 before the
    // row's, hence width - 92.
    m_text->setGeometry(72, 0, contentView()->width() - 92, h);
}
