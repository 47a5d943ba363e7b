/*
 * Fills and lays out a directory row whose widgets are created once in the constructor and
 * refilled for each hotline. setHotline stores the shared record, chooses the star image from its
 * status, sets both texts and lays the row out again. A tap on the star goes out through the
 * delegate together with that same record; the row does not change the status itself.
 */
#include "features/surveys/hotline/QNHotlineCell.h"

#include "base/QNImageExtension.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"

#include <QFontMetricsF>

namespace qnhotlinecell {

QLabel* rowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // a name with markup is shown as typed
    label->setFont(platform::systemFont(16));
    label->setStyleSheet(QStringLiteral("color: #414141; background: transparent;"));
    return label;
}

// The label at its one-line size, y centred in the 56-point row.
void placeOneLine(QLabel* label, double x)
{
    // Sizes are rounded up so that the text is not cut; a height of 20 gives y = (56 - 20) / 2 =
    // 18.
    const QFontMetricsF metrics(label->font());
    const double w = std::ceil(metrics.horizontalAdvance(label->text()));
    const double h = std::ceil(metrics.height());
    label->setGeometry(QRectF(x, (56 - h) / 2, w, h).toRect());
}

} // namespace qnhotlinecell

QNHotlineCell::QNHotlineCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QNHotlineCell { background: #ffffff; }"));
    m_collectBtn = new platform::Button(contentView());
    connect(m_collectBtn, &QAbstractButton::clicked, this, &QNHotlineCell::collectBtnClick);
    m_nameLabel = qnhotlinecell::rowLabel(contentView());
    m_telLabel = qnhotlinecell::rowLabel(contentView());
}

QNHotlineCell* QNHotlineCell::cellWithTableView(platform::TableView* tableView)
{
    auto* cell = qobject_cast<QNHotlineCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier));
    // A reused row still carries its previous hotline and delegate, so the caller sets both again.
    return cell ? cell : new QNHotlineCell(Style::Subtitle, ReuseIdentifier);
}

bool QNHotlineCell::isFavourite(const QVariant& status)
{
    bool ok = false;
    const int value = status.toString().toInt(&ok);
    // Unreadable text also converts to 0, so without ok an empty status would count as a
    // favourite. "0" gives true, "1" and "" give false.
    return ok && value == 0;
}

QString QNHotlineCell::starImageName(const QVariant& status)
{
    return isFavourite(status) ? QStringLiteral("icon_star_sel") : QStringLiteral("icon_star_normal");
}

void QNHotlineCell::setSeparatorsOf(platform::TableView* tableView)
{
    const double w = platform::Screen::mainScreen().width();
    // The inset grows with the screen: 12 at width 320, 15.525 at 414.
    const double inset = (w - w * 296 / 320) / 2;
    tableView->setSeparatorInset(inset, inset);
}

void QNHotlineCell::setHotline(const std::shared_ptr<QNHotline>& hotline)
{
    m_hotline = hotline;
    if (!hotline)
        return;
    m_collectBtn->setImage(QNImageExtension::imageWithName(starImageName(hotline->status)));
    m_nameLabel->setText(hotline->num_name);
    m_telLabel->setText(hotline->tel);
    // The label frames depend on the width of the texts just set, so the layout has to follow at
    // once; a reused row would otherwise keep the old text's frames.
    layoutSubviews();
}

void QNHotlineCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_collectBtn)
        return;
    m_collectBtn->setGeometry(0, 0, 42, 60);
    // The name starts where the star's 42-wide tap area ends.
    qnhotlinecell::placeOneLine(m_nameLabel, 42);
    const QFontMetricsF metrics(m_telLabel->font());
    const double w = std::ceil(metrics.horizontalAdvance(m_telLabel->text()));
    // The number is right-aligned by its measured width, 16 from the screen's edge: at width 320 a
    // text 100 wide starts at 204.
    qnhotlinecell::placeOneLine(m_telLabel, platform::Screen::mainScreen().width() - 16 - w);
    // Where a long name reaches the number, the number is drawn on top.
    m_telLabel->raise();
}

void QNHotlineCell::collectBtnClick()
{
    // Passes the shared record, not a copy, so a change by the delegate is seen by everyone
    // holding it.
    if (m_delegate)
        m_delegate->refreshCollectionWithHotline(m_hotline, m_collectBtn);
}
