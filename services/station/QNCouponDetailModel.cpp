/*
 * Hands the answer and the names of the coupon's fields to QNTextFields, where the accessors look
 * them up by the same names. On top of that it maps a state code to its button word and turns the
 * location text into a position.
 */
#include "services/station/QNCouponDetailModel.h"

#include "services/station/QNCouponShopModel.h"

#include <QStringList>

QNCouponDetailModel::QNCouponDetailModel(const QJsonObject& json)
    : m_fields(json,
               {QLatin1String("coupon_id"), QLatin1String("status"), QLatin1String("pic_url"), QLatin1String("content"),
                QLatin1String("tel"), QLatin1String("marks"), QLatin1String("title"), QLatin1String("location"),
                QLatin1String("add"), QLatin1String("code"), QLatin1String("validity"), QLatin1String("is_more"),
                QLatin1String("count"), QLatin1String("distance")})
{
}

QString QNCouponDetailModel::stateWord(int status)
{
    static const QStringList words{QStringLiteral("我要领取"), QStringLiteral("已领取"), QStringLiteral("已兑换"),
                                   QStringLiteral("抢光了"), QStringLiteral("已过期")};
    // The code is the index: 1 gives "已领取", while -1 and 5 lie outside the five words and give a
    // null text.
    return status >= 0 && status < words.size() ? words.at(status) : QString();
}

std::optional<std::pair<double, double>> QNCouponDetailModel::position() const
{
    // The text has the longitude first, but the pair is unpacked latitude first, so the names here
    // do not follow the text's order.
    const auto [latitude, longitude] = QNCouponShopModel::splitLocation(location());
    return QNCouponShopModel::positionOf(latitude, longitude);
}
