#pragma once

#include "services/station/QNTextFields.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// One shop that honours a coupon (an element of "data"."merchants" of "coupon/merchant_list").
// "location" ("longitude,latitude") is split into lon and lat. Absent or null fields read as
// "" ("name" as "名称：", "add" as "地址：").
class QNCouponShopModel {
public:
    QNCouponShopModel() = default;
    explicit QNCouponShopModel(const QJsonObject& dataDic);

    QString name() const { return m_fields.text(QLatin1String("name"), QStringLiteral("名称：")); }
    QString add() const { return m_fields.text(QLatin1String("add"), QStringLiteral("地址：")); }
    QString distance() const { return m_fields.text(QLatin1String("distance")); }
    QString tel() const { return m_fields.text(QLatin1String("tel")); }
    QString merchant_id() const { return m_fields.text(QLatin1String("merchant_id")); }
    QString lat() const { return m_fields.text(QLatin1String("lat")); }
    QString lon() const { return m_fields.text(QLatin1String("lon")); }
    void setText(QLatin1String field, const QString& text) { m_fields.setText(field, text); }

    // The distance as the shop rows write it, in single precision: "%.0fm" up to 1000 metres,
    // "%.2fkm" above.
    QString distanceText() const;
    // The position (latitude, longitude) when both texts are numbers; none for an empty or
    // non-numeric position.
    std::optional<std::pair<double, double>> position() const { return positionOf(lat(), lon()); }

    // "longitude,latitude" split into (latitude, longitude) texts: the part after the last comma
    // and the part before the first; a text without a comma gives itself to both.
    static std::pair<QString, QString> splitLocation(const QString& location);
    // Both texts read as numbers (latitude, longitude); none when either is empty or not a number.
    static std::optional<std::pair<double, double>> positionOf(const QString& latitude, const QString& longitude);

    bool operator==(const QNCouponShopModel&) const = default;

private:
    QNTextFields m_fields;
};
