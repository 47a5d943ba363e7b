#pragma once

#include "platform/AttributedText.h"
#include "services/station/QNCouponShopModel.h"

#include <QRectF>

// The layout of one shop row, computed at the screen width when the shop is set: the card, the
// name and distance side by side, the address below, the call button and its separator centred
// on the card's right.
class QNCouponShopFrame {
public:
    QNCouponShopFrame() = default;
    explicit QNCouponShopFrame(const QNCouponShopModel& model) { setModel(model); }

    const QNCouponShopModel& model() const { return m_model; }
    void setModel(const QNCouponShopModel& model);

    QRectF cellViewF() const { return m_cellViewF; }
    QRectF nameViewF() const { return m_nameViewF; }
    QRectF distanceViewF() const { return m_distanceViewF; }
    QRectF addViewF() const { return m_addViewF; }
    QRectF lineViewF() const { return m_lineViewF; }
    QRectF telViewF() const { return m_telViewF; }
    double cellHeight() const { return m_cellHeight; }

    platform::AttributedText nameText() const;
    platform::AttributedText distanceText() const;
    platform::AttributedText addText() const;

private:
    QNCouponShopModel m_model;
    QRectF m_cellViewF;
    QRectF m_nameViewF;
    QRectF m_distanceViewF;
    QRectF m_addViewF;
    QRectF m_lineViewF;
    QRectF m_telViewF;
    double m_cellHeight = 0;
};
