#pragma once

#include "services/station/QNVideoBaseModel.h"

#include <QJsonObject>
#include <QString>

// One short video: an entry of a "short_list" of "short_group" in the data of "video/short".
// A praise raises praise_count locally.
class QNVidelShortModel : public QNVideoBaseModel {
    Q_GADGET
    Q_PROPERTY(QString short_id MEMBER short_id)
    Q_PROPERTY(QString short_name MEMBER short_name)
    Q_PROPERTY(QString short_url MEMBER short_url)
    Q_PROPERTY(QString play_count MEMBER play_count)
    Q_PROPERTY(QString praise_count MEMBER praise_count)
    Q_PROPERTY(QString play_url MEMBER play_url)
    Q_PROPERTY(QString short_time MEMBER short_time)
public:
    QNVidelShortModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVidelShortModel(const QJsonObject& dataDic);

    QString short_id;
    QString short_name;
    QString short_url;
    QString play_count;
    QString praise_count;
    QString play_url;
    QString short_time;
};
