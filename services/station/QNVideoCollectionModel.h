#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One video favourite: an entry of "collection_list" in the data of "video/my_collection";
// collection_type "2" is a group, any other a programme.
class QNVideoCollectionModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString collection_id MEMBER collection_id)
    Q_PROPERTY(QString collection_type MEMBER collection_type)
    Q_PROPERTY(QString collection_name MEMBER collection_name)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
    Q_PROPERTY(QString status MEMBER status)
public:
    QNVideoCollectionModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVideoCollectionModel(const QJsonObject& dataDic);

    QString collection_id;
    QString collection_type;
    QString collection_name;
    QString pic_url;
    QString status;

    // Set by the pages, never read from an answer.
    bool isEdit = false;
    bool isSelect = false;
};
