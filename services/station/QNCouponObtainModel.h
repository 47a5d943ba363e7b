#pragma once

#include "services/station/QNTextFields.h"

#include <QJsonObject>
#include <QString>

// The coupon just fetched ("data" of "coupon/obtain"); desp is the envelope's message, set by
// the fetch page. Absent or null fields read as "".
class QNCouponObtainModel {
public:
    QNCouponObtainModel() = default;
    explicit QNCouponObtainModel(const QJsonObject& json);

    QString name() const { return m_fields.text(QLatin1String("name")); }
    QString code() const { return m_fields.text(QLatin1String("code")); }
    QString validity() const { return m_fields.text(QLatin1String("validity")); }
    QString desp() const { return m_fields.text(QLatin1String("desp")); }
    void setDesp(const QString& text) { m_fields.setText(QLatin1String("desp"), text); }

    bool operator==(const QNCouponObtainModel&) const = default;

private:
    QNTextFields m_fields;
};
