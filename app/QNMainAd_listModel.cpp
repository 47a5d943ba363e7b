/*
 * Copies five dictionary values into fields, where a missing key leaves an invalid QVariant, and
 * reads one of them as an integer on request.
 */
#include "app/QNMainAd_listModel.h"

QNMainAd_listModel::QNMainAd_listModel(const QVariantMap& dataDic)
    : ad_id(dataDic.value(QStringLiteral("ad_id")))
    , ad_pic_url(dataDic.value(QStringLiteral("ad_pic_url")))
    , ad_title(dataDic.value(QStringLiteral("ad_title")))
    , jump_type(dataDic.value(QStringLiteral("jump_type")))
    , jump_string(dataDic.value(QStringLiteral("jump_string")))
{
}

std::optional<int> QNMainAd_listModel::jumpType() const
{
    // Stays false for a type not listed below, which gives nullopt. The text " 3 " gives 3, while
    // "3a" gives nullopt.
    bool ok = false;
    int type = 0;
    switch (jump_type.typeId()) {
    case QMetaType::QString: type = jump_type.toString().trimmed().toInt(&ok); break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: type = jump_type.toInt(&ok); break;
    default: break;
    }
    return ok ? std::optional<int>(type) : std::nullopt;
}
