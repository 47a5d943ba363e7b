#pragma once

#include "services/station/QNTextFields.h"

#include <QJsonObject>
#include <QString>
#include <optional>
#include <utility>

// One coupon as the detail page shows it ("data" of "coupon/content_detail"). Every field is
// text; absent or null fields read as "" ("marks" as "无"), except is_more, count and distance,
// which read as a null text.
class QNCouponDetailModel {
public:
    QNCouponDetailModel() = default;
    explicit QNCouponDetailModel(const QJsonObject& json);

    QString coupon_id() const { return m_fields.text(QLatin1String("coupon_id")); }
    QString status() const { return m_fields.text(QLatin1String("status")); }
    QString pic_url() const { return m_fields.text(QLatin1String("pic_url")); }
    QString content() const { return m_fields.text(QLatin1String("content")); }
    QString tel() const { return m_fields.text(QLatin1String("tel")); }
    QString marks() const { return m_fields.text(QLatin1String("marks"), QStringLiteral("无")); }
    QString title() const { return m_fields.text(QLatin1String("title")); }
    QString location() const { return m_fields.text(QLatin1String("location")); }
    QString add() const { return m_fields.text(QLatin1String("add")); }
    QString code() const { return m_fields.text(QLatin1String("code")); }
    QString validity() const { return m_fields.text(QLatin1String("validity")); }
    QString is_more() const { return m_fields.text(QLatin1String("is_more"), QString()); }
    QString count() const { return m_fields.text(QLatin1String("count"), QString()); }
    QString distance() const { return m_fields.text(QLatin1String("distance"), QString()); }
    // Stores a copy of the text under the field's name.
    void setText(QLatin1String field, const QString& text) { m_fields.setText(field, text); }

    // The state code, read as a leading integer (0 when it starts with none).
    int statusCode() const { return int(m_fields.field(QLatin1String("status")).integerValue()); }
    // The shop's position from location ("longitude,latitude"); none when it is empty or not
    // numeric.
    std::optional<std::pair<double, double>> position() const;
    // The fetch button's word for a state code 0..4; empty for any other code.
    static QString stateWord(int status);
    // States 1, 2 and 4 show the verification code; the others the points needed.
    static bool showsCode(int status) { return status == 1 || status == 2 || status == 4; }

    bool operator==(const QNCouponDetailModel&) const = default;

private:
    QNTextFields m_fields;
};
