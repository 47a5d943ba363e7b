/*
 * Reads a favourite's texts and classifies it by its type; the edit and tick flags are page state
 * and keep their false defaults.
 */
#include "services/station/QNAudioCollectionModel.h"

#include "services/station/QNJsonText.h"

QNAudioCollectionModel::QNAudioCollectionModel(const QJsonObject& dataDic)
    : ID(QNJsonText::read(dataDic, QLatin1String("id")))
    , type(QNJsonText::read(dataDic, QLatin1String("type")))
    , name(QNJsonText::read(dataDic, QLatin1String("name")))
    , pic(QNJsonText::read(dataDic, QLatin1String("pic")))
    , status(QNJsonText::read(dataDic, QLatin1String("status")))
{
}

bool QNAudioCollectionModel::isProgramme() const
{
    // Compared as a number. A type of "3" fails both this test and looksLikeGroup.
    return QNJsonText(type).integerValue() == 1;
}

bool QNAudioCollectionModel::looksLikeGroup() const
{
    return QNJsonText(type).integerValue() == 2;
}
