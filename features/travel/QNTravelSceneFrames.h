#pragma once

#include "services/station/QNTravel.h"

#include <QMetaType>
#include <QRectF>
#include <QVariantMap>

// The layout of a category row (92 high whatever its texts) and the entry of a content detail:
// the item (its travel_id and title) and its travel type code, set after the item.
class QNTravelSceneFrames {
public:
    const QNTravel& travel() const { return m_travel; }
    void setTravel(const QNTravel& travel);
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF iconViewF() const { return m_iconViewF; }
    QRectF titleLabelF() const { return m_titleLabelF; }
    QRectF tagBtnF() const { return m_tagBtnF; }
    QRectF subTitleViewF() const { return m_subTitleViewF; }
    QRectF is_recommendViewF() const { return m_is_recommendViewF; }
    double cellHeight() const { return m_cellHeight; }

    // An entry made from an identifier alone (no title, is_recommend 0).
    static QNTravelSceneFrames withTravelId(const QString& travelId, int type);
    // The entry as openers through the class registry pass it: "type" and "travel" (a QNTravel).
    static QNTravelSceneFrames fromValues(const QVariantMap& values);
    QVariantMap values() const;

private:
    QNTravel m_travel;
    int m_type = 0;
    QRectF m_cellViewF;
    QRectF m_iconViewF;
    QRectF m_titleLabelF;
    QRectF m_tagBtnF;
    QRectF m_subTitleViewF;
    QRectF m_is_recommendViewF;
    double m_cellHeight = 0;
};

Q_DECLARE_METATYPE(QNTravelSceneFrames)
