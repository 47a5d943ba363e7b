/*
 * Reads the category's id and name; category_url stays empty, as the JSON is not asked for it.
 */
#include "services/station/QNAudioCategoryModel.h"

#include "services/station/QNJsonText.h"

QNAudioCategoryModel::QNAudioCategoryModel(const QJsonObject& dataDic)
    : category_id(QNJsonText::read(dataDic, QLatin1String("category_id")))
    , category_name(QNJsonText::read(dataDic, QLatin1String("category_name")))
{
}
