/*
 * Keeps name, code and validity; desp arrives later through setDesp.
 */
#include "services/station/QNCouponObtainModel.h"

QNCouponObtainModel::QNCouponObtainModel(const QJsonObject& json)
    : m_fields(json, {QLatin1String("name"), QLatin1String("code"), QLatin1String("validity")})
{
}
