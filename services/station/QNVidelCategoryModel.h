#pragma once

#include "services/station/QNVideoBaseModel.h"

#include <QJsonObject>
#include <QString>

// One video or audio category: an entry of "category_list" in the data of "video/category" or
// "audio/category". The picture is never read from an answer.
class QNVidelCategoryModel : public QNVideoBaseModel {
    Q_GADGET
    Q_PROPERTY(QString category_id MEMBER category_id)
    Q_PROPERTY(QString category_name MEMBER category_name)
public:
    QNVidelCategoryModel() = default;
    // Texts as the answer holds them (a number becomes its text); a missing key or a null is
    // an empty text.
    explicit QNVidelCategoryModel(const QJsonObject& dataDic);

    QString category_id;
    QString category_name;

    // Set by the pages, never read from an answer.
    QString category_url;
    // The extra last tile that opens the whole category grid.
    bool isMore = false;
};
