#pragma once

#include "services/station/QNAudioGroupBaseModel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// A named group of programmes: a row of the audio home or the group of "audio/vod_list". Read by
// hand: a missing key or a JSON null leaves a text empty (null), a number becomes its text; the
// description reads back as an empty text, never null.
class QNAudioGroupModel : public QNAudioGroupBaseModel {
public:
    QNAudioGroupModel() = default;
    explicit QNAudioGroupModel(const QJsonObject& dataDic);

    // The rows of the audio home's groups from the data of "audio/vod_recom": one per element of
    // "vod_group" with its id and name, holding a QNAudioAod_recomModel per element of its
    // "vod_list" (index = its position); what is no object makes nothing.
    static QList<QNAudioGroupModel> groupsFromVodRecom(const QJsonObject& data);
    // The category row (type 3) from the data of "audio/category": a QNVidelCategoryModel per
    // element of "category_list" (index = its position), then the "more" item (isMore, index =
    // the number of categories).
    static QNAudioGroupModel categoryRow(const QJsonObject& data);

    QString group_id;
    QString group_name;
    QString group_pic;

    QString group_desp() const { return m_group_desp.isNull() ? QLatin1String("") : m_group_desp; }
    void setGroup_desp(const QString& desp) { m_group_desp = desp; }

private:
    QString m_group_desp;
};
