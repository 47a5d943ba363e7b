/*
 * Puts a search field above a row with a title and a button, and places them again at each resize.
 * It connects no signals; the owner does that through the accessors for the field and the button.
 */
#include "features/traffic/ZRAuthorityBroadCastNearbyRoadConditionHeaderView.h"

#include "features/traffic/ZRRoadListHeaderStyle.h"
#include "features/traffic/ZRRoadSearchField.h"
#include "platform/Button.h"

ZRAuthorityBroadCastNearbyRoadConditionHeaderView::ZRAuthorityBroadCastNearbyRoadConditionHeaderView(QWidget* parent)
    : QWidget(parent)
{
    ZRRoadListHeaderStyle::applyBackground(this);
    m_searchTextField = new ZRRoadSearchField(this);
    m_searchTextField->setPlaceholder(QStringLiteral("搜索道路"));
    m_searchTextField->setBorderStyle(platform::TextField::BorderStyle::RoundedRect);
    m_title = ZRRoadListHeaderStyle::makeTitle(QStringLiteral("附近路况"), this);
    m_moreButton = new platform::Button(this);
    m_moreButton->setTitle(QStringLiteral("全部道路 >"));
    m_moreButton->setTitleColor(QColor(0xf9, 0x70, 0x70));
    QFont font = m_moreButton->font();
    font.setPixelSize(13);
    m_moreButton->setTitleFont(font);
    resize(width(), Height);
}

void ZRAuthorityBroadCastNearbyRoadConditionHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_searchTextField->setGeometry(14, 8, width() - 28, 34);
    // The field ends at 8 + 34 = 42, so 6 stay free above this row, which ends at 48 + 43 = 91,
    // the header's Height.
    m_title->setGeometry(14, 48, 120, 43);
    // At a width of 375 the button starts at 271 and ends 14 before the edge.
    m_moreButton->setGeometry(width() - 14 - 90, 48, 90, 43);
}
