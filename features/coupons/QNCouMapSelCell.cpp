/*
 * Turns a route or a transit plan into the texts of one card and sets them out in a row. setData
 * stores the value and lays the cell out at once, and layoutSubviews asks textsFor for the texts
 * again on each pass, so no text is kept apart from the labels. A plain route takes its title from
 * the stored response, so setResponse has to be called before setData.
 */
#include "features/coupons/QNCouMapSelCell.h"

#include "features/coupons/QNCouponMaps.h"
#include "features/coupons/QNCouponViews.h"
#include "platform/Label.h"
#include "platform/ViewColors.h"

#include <QJsonArray>

namespace qncoumapselcell {

QLabel* label(QWidget* parent, const char* color)
{
    // A line too long for its place ends in "…".
    auto* label = new platform::Label(parent);
    QFont font = label->font();
    font.setPixelSize(16);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QNCouponViews::color(color));
    label->setPalette(palette);
    return label;
}

// One pixel more than the text's advance, so that a label cut to its text has a little room before
// it would be shortened to "…".
int fittingWidth(QLabel* label)
{
    return label->fontMetrics().horizontalAdvance(label->text()) + 1;
}

} // namespace qncoumapselcell

QNCouMapSelCell::QNCouMapSelCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using qncoumapselcell::label;
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, Qt::transparent);
    m_card = QNCouponViews::box(contentView(), QStringLiteral("card"), "#bcbcbc");
    m_titleLabel = label(m_card, "#333333");
    m_minLabel = label(m_card, "#999999");
    m_disLabel = label(m_card, "#999999");
    m_walkDisLabel = label(m_card, "#999999");
    m_lineView = QNCouponViews::divider(m_card);
    m_lineView2 = QNCouponViews::divider(m_card);
}

void QNCouMapSelCell::setData(const QVariant& data)
{
    m_data = data;
    layoutSubviews();
}

void QNCouMapSelCell::setCardColor(const QColor& color)
{
    platform::ViewColors::setBackgroundColor(m_card, color);
}

QNCouMapSelCell::Texts QNCouMapSelCell::textsFor(const QVariant& data, const platform::Directions::Response& response)
{
    if (isPlan(data)) {
        const QJsonObject plan = data.value<QJsonObject>();
        // steps is an array of arrays, and the walking parts of all inner arrays are added up: two
        // type 5 entries of 300 and 150 metres give "步行450米".
        float walking = 0;
        for (const QJsonValue& leg : plan.value(QLatin1String("steps")).toArray()) {
            for (const QJsonValue& step : leg.toArray()) {
                if (step.toObject().value(QLatin1String("type")).toInt() == 5)
                    walking += float(step.toObject().value(QLatin1String("distance")).toDouble());
            }
        }
        return {QNCouponMaps::vehicleNames(plan, QStringLiteral("-")),
                QString::asprintf("%.0f分钟", plan.value(QLatin1String("duration")).toDouble() / 60),
                QString::asprintf("%.2f公里", plan.value(QLatin1String("distance")).toDouble() / 1000),
                QString::asprintf("步行%0.f米", double(walking))};
    }
    const platform::RouteLine route = data.value<platform::RouteLine>();
    const QString source = response.source.name;
    const QString destination = response.destination.name;
    // The lone dash stands in only when both names are empty; with one missing, the other keeps
    // its side of the dash.
    return {source.isEmpty() && destination.isEmpty() ? QStringLiteral("-")
                                                      : QStringLiteral("%1-%2").arg(source, destination),
            QString::asprintf("%.0f分钟", platform::Directions::expectedTravelTime(route) / 60),
            QString::asprintf("%.2f公里", route.distance / 1000.0), QString()};
}

void QNCouMapSelCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // The 8 points left free above the card separate the rows: a cell 375 by 80 gets a card 359 by
    // 72.
    m_card->setGeometry(8, 8, std::max(0, width() - 16), std::max(0, height() - 8));
    // Until setData has run there is nothing to show, so only the card is placed.
    if (!m_data.isValid())
        return;
    using qncoumapselcell::fittingWidth;
    const Texts texts = textsFor(m_data, m_response);
    const bool transit = isPlan(m_data);
    const int w = m_card->width();
    m_titleLabel->setText(texts.title);
    m_minLabel->setText(texts.minutes);
    m_disLabel->setText(texts.distance);
    m_walkDisLabel->setText(texts.walking);
    m_titleLabel->setGeometry(12, 12, w - 24, 20);
    // The second line is chained from left to right, each item starting from the one before. With
    // a minutes label 50 wide, right() is 61, the divider stands at 74 and the kilometres begin at
    // 86.
    m_minLabel->setGeometry(12, 44, std::min(w - 24, fittingWidth(m_minLabel)), 18);
    m_lineView->setGeometry(m_minLabel->geometry().right() + 1 + 12, 44, 1, 18);
    const int disX = m_lineView->x() + 12;
    m_disLabel->setGeometry(disX, 44, std::min(std::max(0, w - disX - 12), fittingWidth(m_disLabel)), 18);
    // Set on each pass in both directions, because a reused cell may have shown the other kind of
    // route before.
    m_lineView2->setVisible(transit);
    m_walkDisLabel->setVisible(transit);
    if (transit) {
        m_lineView2->setGeometry(m_disLabel->geometry().right() + 1 + 12, 44, 1, 18);
        const int walkX = m_lineView2->x() + 12;
        m_walkDisLabel->setGeometry(walkX, 44, std::max(0, w - walkX - 12), 18);
    }
}
