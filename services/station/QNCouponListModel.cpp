/*
 * Hands each coupon's JSON object and its field names to QNTextFields, and builds a list of such
 * records from a JSON array.
 */
#include "services/station/QNCouponListModel.h"

#include <QJsonArray>

QNCouponListModel::QNCouponListModel(const QJsonObject& json)
    : m_fields(json,
               {QLatin1String("coupon_id"), QLatin1String("pic_url"), QLatin1String("title"), QLatin1String("category"),
                QLatin1String("status"), QLatin1String("status_desp"), QLatin1String("code"),
                QLatin1String("validity")})
{
}

QList<QNCouponListModel> QNCouponListModel::listFromJson(const QJsonValue& array)
{
    QList<QNCouponListModel> list;
    // A value that is no array counts as an empty one, so a missing list gives no records.
    for (const QJsonValue& element : array.toArray()) {
        if (element.isObject())
            list.append(QNCouponListModel(element.toObject()));
    }
    return list;
}
