#pragma once

#include "services/station/QNAudioBaseModel.h"

#include <QJsonObject>
#include <QString>

// An audio category of the earlier category grid, read by hand from "category_id" and
// "category_name" (a missing key or a JSON null leaves a text empty, a number becomes its text);
// the picture address is left to whoever fills the grid.
class QNAudioCategoryModel : public QNAudioBaseModel {
public:
    QNAudioCategoryModel() = default;
    explicit QNAudioCategoryModel(const QJsonObject& dataDic);

    QString category_id;
    QString category_url;
    QString category_name;
};
