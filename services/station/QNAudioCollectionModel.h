#pragma once

#include <QJsonObject>
#include <QString>

// One entry of the user's audio favourites (an entry of "audios" in "audio/my_favorites"), read by
// hand: a missing key or a JSON null leaves a text empty, a number becomes its text. type "1" is a
// programme; every other value counts as a group, and only "2" looks like one.
class QNAudioCollectionModel {
public:
    QNAudioCollectionModel() = default;
    explicit QNAudioCollectionModel(const QJsonObject& dataDic);

    bool isProgramme() const;
    bool looksLikeGroup() const;

    QString ID;
    QString type;
    QString name;
    QString pic;
    QString status;
    // The favourites page is in edit mode (the check box shows) and the entry is ticked.
    bool isEdit = false;
    bool isSelect = false;

    bool operator==(const QNAudioCollectionModel&) const = default;
};
