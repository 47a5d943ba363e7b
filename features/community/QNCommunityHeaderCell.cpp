/*
 * Builds the views of the header card once in the constructor and refills them for each report.
 * setCommunity is the way in for a new and a reused cell alike: it writes the texts and the avatar
 * first and then places the labels, whose widths depend on those texts. Frames are relative to the
 * card, which is 14 narrower than the screen.
 */
#include "features/community/QNCommunityHeaderCell.h"

#include "base/GWImageService.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/ImageLoader.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

QNCommunityHeaderCell::QNCommunityHeaderCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::ViewColors::setBackgroundColor(this, QNCommunityStyle::color(QStringLiteral("#eeeeee")));
    setSelectionStyle(SelectionStyle::None);
    const int W = platform::Screen::mainScreen().width();
    auto* card = new QNCardView(contentView());
    // The 10 above and the 64 of the card add up to the 74 of cellHeight(), so a change here needs
    // one there.
    card->setGeometry(7, 10, W - 14, 64);
    m_cellView = card;
    m_iconView = new platform::ImageView(card);
    m_nameLabel = QNCommunityStyle::label(card, 16, QStringLiteral("#111111"));
    m_timeLabel = QNCommunityStyle::label(card, 11, QStringLiteral("#999999"));
    m_categoryLabel = QNCommunityStyle::label(card, 14, QStringLiteral("#f97070"));
}

QNCommunityHeaderCell* QNCommunityHeaderCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast gives null both when there is no cell to reuse and when it is of another class;
    // either way a new cell without a parent is made.
    if (auto* cell =
            qobject_cast<QNCommunityHeaderCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNCommunityHeaderCell(Style::Subtitle, ReuseIdentifier);
}

void QNCommunityHeaderCell::setCommunity(const QNCommunity& community)
{
    m_community = community;
    setupData();
    // Has to follow setupData, because it measures the text already in the labels; the other way
    // round a reused cell would keep the widths of its former report.
    setupFrame();
}

void QNCommunityHeaderCell::setupData()
{
    m_iconView->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(m_community.pic_url)),
                                GWImageService::imageNamed(QStringLiteral("default_user")),
                                platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(m_community.user_name);
    m_timeLabel->setText(m_community.date_publish);
    m_categoryLabel->setText(m_community.category.toUpper());
}

void QNCommunityHeaderCell::setupFrame()
{
    const double W = platform::Screen::mainScreen().width();
    m_iconView->setGeometry(10, 10, 44, 44);
    // The x of 66 is the avatar's right edge at 54 plus 12. The name ends at 32, so the time
    // starts at 42.
    const QRectF name(66, 16, QNStringTools::sizeWithBigSmall(m_nameLabel->text(), 16).width(), 16);
    QNViewExtension::setFrame(m_nameLabel, name);
    QNViewExtension::setFrame(
        m_timeLabel, QRectF(QPointF(66, name.bottom() + 10), QNStringTools::sizeWithBigSmall(m_timeLabel->text(), 11)));
    const QSizeF category = QNStringTools::sizeWithBigSmall(m_categoryLabel->text(), 14);
    // Right-aligned, ending 16 before the card's right edge, and centred in its 64: a text 18 high
    // starts at 23.
    QNViewExtension::setFrame(m_categoryLabel,
                              QRectF(QPointF(W - 14 - category.width() - 16, (64 - category.height()) / 2), category));
}
