#pragma once

#include "services/station/QNTextFields.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// One coupon of a list (an element of "data"."coupon_list" of "coupon/content_list"). Absent or
// null fields read as "". category 0 is a coupon, any other value an activity; status 5 (lists
// only) shows status_desp.
class QNCouponListModel {
public:
    QNCouponListModel() = default;
    explicit QNCouponListModel(const QJsonObject& json);
    // One record per object of the array, in order; other elements are skipped.
    static QList<QNCouponListModel> listFromJson(const QJsonValue& array);

    QString coupon_id() const { return m_fields.text(QLatin1String("coupon_id")); }
    QString pic_url() const { return m_fields.text(QLatin1String("pic_url")); }
    QString title() const { return m_fields.text(QLatin1String("title")); }
    QString category() const { return m_fields.text(QLatin1String("category")); }
    QString status() const { return m_fields.text(QLatin1String("status")); }
    QString status_desp() const { return m_fields.text(QLatin1String("status_desp")); }
    QString code() const { return m_fields.text(QLatin1String("code")); }
    QString validity() const { return m_fields.text(QLatin1String("validity")); }
    void setCoupon_id(const QString& text) { m_fields.setText(QLatin1String("coupon_id"), text); }
    void setPic_url(const QString& text) { m_fields.setText(QLatin1String("pic_url"), text); }
    void setTitle(const QString& text) { m_fields.setText(QLatin1String("title"), text); }
    void setCategory(const QString& text) { m_fields.setText(QLatin1String("category"), text); }
    void setStatus(const QString& text) { m_fields.setText(QLatin1String("status"), text); }
    void setStatus_desp(const QString& text) { m_fields.setText(QLatin1String("status_desp"), text); }
    void setCode(const QString& text) { m_fields.setText(QLatin1String("code"), text); }
    void setValidity(const QString& text) { m_fields.setText(QLatin1String("validity"), text); }

    int statusCode() const { return int(m_fields.field(QLatin1String("status")).integerValue()); }
    bool isActivity() const { return m_fields.field(QLatin1String("category")).integerValue() != 0; }

    bool operator==(const QNCouponListModel&) const = default;

private:
    QNTextFields m_fields;
};
