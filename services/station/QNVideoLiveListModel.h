#pragma once

#include "services/station/QNVideoBaseModel.h"

#include <QJsonObject>
#include <QString>

// One row of the live channel list: an entry of "lives" in the data of "video/live_list".
class QNVideoLiveListModel : public QNVideoBaseModel {
    Q_GADGET
    Q_PROPERTY(QString channel_id MEMBER channel_id)
    Q_PROPERTY(QString channel_name MEMBER channel_name)
    Q_PROPERTY(QString channel_code MEMBER channel_code)
    Q_PROPERTY(QString channel_type MEMBER channel_type)
    Q_PROPERTY(QString pic MEMBER pic)
    Q_PROPERTY(QString program_name MEMBER program_name)
    Q_PROPERTY(QString plays MEMBER plays)
public:
    QNVideoLiveListModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVideoLiveListModel(const QJsonObject& dataDic);

    QString channel_id;
    QString channel_name;
    QString channel_code;
    QString channel_type;
    QString pic;
    QString program_name;
    QString plays;
};
