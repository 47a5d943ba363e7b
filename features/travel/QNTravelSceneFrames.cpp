/*
 * Lays out a list row from the screen width and the subtitle's measured width, and converts the
 * entry to and from a value map. The map carries only the item and type; fromValues runs setTravel
 * again to rebuild the rectangles.
 */
#include "features/travel/QNTravelSceneFrames.h"

#include "features/travel/QNTravelContentFrames.h"
#include "features/travel/QNTravelTextMeasure.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"

void QNTravelSceneFrames::setTravel(const QNTravel& travel)
{
    m_travel = travel;
    const double w = platform::Screen::mainScreen().width();
    m_iconViewF = QRectF(6, 6, 92, 71);
    m_titleLabelF = QRectF(m_iconViewF.right() + 12, 11, w - 130, 16);
    m_tagBtnF = QRectF(m_titleLabelF.x(), m_titleLabelF.bottom() + 6, 40, 14);
    const double subtitleWidth =
        QNTravelTextMeasure::current().lineSize(travel.subtitle, platform::systemFont(12)).width();
    m_subTitleViewF = QRectF(m_titleLabelF.x(), m_tagBtnF.bottom() + 12, subtitleWidth, 12);
    const QSizeF corner = QNTravelContentFrames::recommendCornerSize();
    // Reaches 1 past the card's top and right edges.
    m_is_recommendViewF = QRectF(QPointF(w - 14 - corner.width() + 1, -1), corner);
    // The icon ends at 77, so the card is 83 high and, starting at 9, ends at 92, the fixed row
    // height.
    m_cellViewF = QRectF(7, 9, w - 14, m_iconViewF.bottom() + 6);
    m_cellHeight = 92;
}

QNTravelSceneFrames QNTravelSceneFrames::withTravelId(const QString& travelId, int type)
{
    QNTravel travel;
    travel.travel_id = travelId;
    QNTravelSceneFrames frames;
    frames.setTravel(travel);
    frames.setType(type);
    return frames;
}

// A missing key gives a default item or type 0.
QNTravelSceneFrames QNTravelSceneFrames::fromValues(const QVariantMap& values)
{
    QNTravelSceneFrames frames;
    frames.setTravel(values.value(QStringLiteral("travel")).value<QNTravel>());
    frames.setType(values.value(QStringLiteral("type")).toInt());
    return frames;
}

QVariantMap QNTravelSceneFrames::values() const
{
    return {{QStringLiteral("type"), m_type}, {QStringLiteral("travel"), QVariant::fromValue(m_travel)}};
}
