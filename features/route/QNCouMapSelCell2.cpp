/*
 * Shows one route as a bordered panel with a title line above a line of time, distance and, for
 * transit, walking distance. Setting a route stores a copy and lays out at once; the layout also
 * fills the texts, since the second line is placed from left to right by measured text widths.
 * titleFor() makes one pass over the steps to give both the title and the walking total. The fixed
 * row height and the offsets in layoutSubviews() depend on each other and must change together.
 */
#include "features/route/QNCouMapSelCell2.h"

#include "base/QNColorTools.h"
#include "features/route/QNRouteTexts.h"
#include "platform/Label.h"
#include "platform/LayerStyle.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QFontMetrics>

namespace qncoumapselcell2 {

QLabel* label(QWidget* parent, const char* color)
{
    // A line too long for its place ends in "…".
    auto* label = new platform::Label(parent);
    label->setFont(platform::systemFont(16));
    platform::ViewColors::setTextColor(label, QNColorTools::colorWithHexString(QLatin1String(color)));
    platform::ViewColors::setBackgroundColor(label, Qt::transparent);
    return label;
}

QWidget* separator(QWidget* parent)
{
    auto* line = new QWidget(parent);
    platform::ViewColors::setBackgroundColor(line, QNColorTools::colorWithHexString(QStringLiteral("#cecece")));
    return line;
}

// The label's width for its text (sized to fit).
int fittingWidth(const QLabel* label)
{
    return QFontMetrics(label->font()).horizontalAdvance(label->text());
}

} // namespace qncoumapselcell2

QNCouMapSelCell2::QNCouMapSelCell2(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace qncoumapselcell2;
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    platform::ViewColors::setBackgroundColor(this, Qt::transparent);
    // This name is what the selector in setContentBackgroundColor() matches.
    contentView()->setObjectName(QStringLiteral("routeContent"));
    setContentBackgroundColor(Qt::white);
    m_titleLabel = label(contentView(), "#333333");
    m_minLabel = label(contentView(), "#999999");
    m_disLabel = label(contentView(), "#999999");
    m_lineView = separator(contentView());
    m_lineView2 = separator(contentView());
    m_walkDisLabel = label(contentView(), "#999999");
}

void QNCouMapSelCell2::setContentBackgroundColor(const QColor& color)
{
    platform::LayerStyle style;
    style.backgroundColor = color;
    style.borderWidth = 0.5;
    style.borderColor = QNColorTools::colorWithHexString(QStringLiteral("#bcbcbc"));
    contentView()->setAttribute(Qt::WA_StyledBackground);
    // The style is rebuilt whole, so a new colour keeps the border. Selecting by object name keeps
    // the border off the labels and separators inside, which are QWidgets too and would match a
    // bare type selector.
    contentView()->setStyleSheet(style.styleSheet(QStringLiteral("QWidget#routeContent")));
}

double QNCouMapSelCell2::heightWithContent(const platform::RouteLine&)
{
    // The sum of the layout: 8 gap, 12 margin, 20 title, 12 space, 18 for the second line and 10
    // left below.
    return 80;
}

void QNCouMapSelCell2::setRouteLine(const platform::RouteLine& routeLine)
{
    m_routeLine = routeLine;
    layoutSubviews();
}

QString QNCouMapSelCell2::titleFor(const platform::RouteLine& routeLine, int* walkingMetres)
{
    QString title;
    int walking = 0;
    for (const platform::RouteStep& step : routeLine.steps) {
        switch (routeLine.kind) {
        case platform::RouteKind::Transit:
            // Walking legs add to the total but not to the title, so a transit route made up of
            // walking alone has an empty title. For the other two kinds the total stays 0.
            if (step.stepType == platform::RouteStep::Walk)
                walking += step.distance;
            else
                title += step.vehicleTitle + QLatin1Char('-');
            break;
        case platform::RouteKind::Driving: title += step.instruction + QLatin1Char('-'); break;
        case platform::RouteKind::Walking: title += step.instruction + QLatin1Char(' '); break;
        }
    }
    // Each piece was added with one trailing separator character, so a single chop removes the
    // last: "A-B-" becomes "A-B".
    if (!title.isEmpty())
        title.chop(1);
    if (walkingMetres)
        *walkingMetres = walking;
    return title;
}

void QNCouMapSelCell2::layoutSubviews()
{
    if (!m_routeLine)
        return;
    using namespace qncoumapselcell2;
    // The gap of 8 is above the panel and none is below, so stacked rows are 8 apart.
    contentView()->setGeometry(8, 8, width() - 16, height() - 8);
    const int w = contentView()->width();
    const platform::RouteLine& route = *m_routeLine;
    const bool transit = route.kind == platform::RouteKind::Transit;
    int walking = 0;
    m_titleLabel->setText(titleFor(route, &walking));
    // Set on every layout, because the same cell can show a driving route after a transit one.
    m_lineView2->setVisible(transit);
    m_walkDisLabel->setVisible(transit);
    m_titleLabel->setGeometry(12, 12, w - 24, 20);
    m_minLabel->setText(QNRouteTexts::durationText(route.duration, "%d秒", "%d分钟"));
    m_disLabel->setText(QString::asprintf("%.2f公里", route.distance / 1000.0));
    // QRect::bottom() and right() give the last pixel inside, hence the + 1 before each gap of 12.
    // The title covers 12 to 31, so y is 31 + 1 + 12 = 44.
    const int y = m_titleLabel->geometry().bottom() + 1 + 12;
    // The width is measured from the label's current text, so setText() has to come first.
    m_minLabel->setGeometry(12, y, fittingWidth(m_minLabel), 18);
    m_lineView->setGeometry(m_minLabel->geometry().right() + 1 + 12, y, 1, 18);
    const int disX = m_lineView->geometry().right() + 1 + 12;
    // The distance takes the rest of the line, and the clamp keeps a narrow panel from giving a
    // negative width.
    m_disLabel->setGeometry(disX, y, std::max(0, w - disX - 12), 18);
    if (transit) {
        // For transit the distance shrinks to its text, so that the second separator and the
        // walking distance can follow it.
        m_disLabel->resize(fittingWidth(m_disLabel), 18);
        m_lineView2->setGeometry(m_disLabel->geometry().right() + 1 + 12, y, 1, 18);
        const int walkX = m_lineView2->geometry().right() + 1 + 12;
        m_walkDisLabel->setText(QString::asprintf("步行%d米", walking));
        m_walkDisLabel->setGeometry(walkX, y, std::max(0, w - walkX - 12), 18);
    }
}
