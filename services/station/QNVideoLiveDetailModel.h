#pragma once

#include "platform/Record.h"
#include "services/station/QNVideoProgramListModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// One live television channel in detail: the data of "video/live_detail", with its coupon and
// its programmes of the day in the station's order (never null; entries that are no objects
// are skipped).
class QNVideoLiveDetailModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString channel_id MEMBER channel_id)
    Q_PROPERTY(QString channel_name MEMBER channel_name)
    Q_PROPERTY(QString channel_code MEMBER channel_code)
    Q_PROPERTY(QString channel_type MEMBER channel_type)
    Q_PROPERTY(QString live MEMBER live)
    Q_PROPERTY(QString pic MEMBER pic)
    Q_PROPERTY(QString program_id MEMBER program_id)
    Q_PROPERTY(QString program_name MEMBER program_name)
    Q_PROPERTY(QString plays MEMBER plays)
    Q_PROPERTY(QString coupon_id MEMBER coupon_id)
    Q_PROPERTY(QString coupon_name MEMBER coupon_name)
    Q_PROPERTY(QString coupon_pic MEMBER coupon_pic)
    Q_PROPERTY(QString coupon_validity MEMBER coupon_validity)
public:
    QNVideoLiveDetailModel() = default;
    explicit QNVideoLiveDetailModel(const QJsonObject& dataDic);
    static QStringList JSONKeysReadByHand() { return {QStringLiteral("program_list")}; }

    QString channel_id;
    QString channel_name;
    QString channel_code;
    QString channel_type;
    QString live;
    QString pic;
    QString program_id;
    QString program_name;
    QString plays;
    QString coupon_id;
    QString coupon_name;
    QString coupon_pic;
    QString coupon_validity;
    QList<QNVideoProgramListModel> program_list;
};
