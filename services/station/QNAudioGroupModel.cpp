/*
 * Builds audio home rows from JSON: one row per programme group, and a single category row closed
 * by a "more" item. Both builders skip array elements that are no objects and number the items as
 * they are kept. The items are held through shared pointers, so copies of a row can refer to the
 * same items.
 */
#include "services/station/QNAudioGroupModel.h"

#include "services/station/QNAudioAod_recomModel.h"
#include "services/station/QNJsonText.h"
#include "services/station/QNVidelCategoryModel.h"

#include <QJsonArray>
#include <memory>

QNAudioGroupModel::QNAudioGroupModel(const QJsonObject& dataDic)
    : group_id(QNJsonText::read(dataDic, QLatin1String("group_id")))
    , group_name(QNJsonText::read(dataDic, QLatin1String("group_name")))
    , group_pic(QNJsonText::read(dataDic, QLatin1String("group_pic")))
    , m_group_desp(QNJsonText::read(dataDic, QLatin1String("group_desp")))
{
}

QList<QNAudioGroupModel> QNAudioGroupModel::groupsFromVodRecom(const QJsonObject& data)
{
    QList<QNAudioGroupModel> groups;
    // toArray gives an empty array when the key is missing or holds something else, so the result
    // is then an empty list and no error.
    for (const QJsonValue& element : data.value(QLatin1String("vod_group")).toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject groupJson = element.toObject();
        // Filled by hand with id and name; the picture and description stay unset, unlike in the
        // constructor above.
        QNAudioGroupModel group;
        group.group_id = QNJsonText::read(groupJson, QLatin1String("group_id"));
        group.group_name = QNJsonText::read(groupJson, QLatin1String("group_name"));
        for (const QJsonValue& item : groupJson.value(QLatin1String("vod_list")).toArray()) {
            if (!item.isObject())
                continue;
            auto recom = std::make_shared<QNAudioAod_recomModel>(item.toObject());
            // The size before the append is the next free position. Skipped elements leave no gap:
            // object, 5, object gives the indexes 0 and 1. Set it before the move below, which
            // leaves recom empty.
            recom->index = int(group.childs.size());
            group.append(std::move(recom));
        }
        // A group without usable programmes is still added, so callers must cope with a row that
        // has no items.
        groups.append(group);
    }
    return groups;
}

QNAudioGroupModel QNAudioGroupModel::categoryRow(const QJsonObject& data)
{
    QNAudioGroupModel row;
    row.type = 3;
    for (const QJsonValue& element : data.value(QLatin1String("category_list")).toArray()) {
        if (!element.isObject())
            continue;
        auto category = std::make_shared<QNVidelCategoryModel>(element.toObject());
        category->index = int(row.childs.size());
        row.append(std::move(category));
    }
    // Added even when there are no categories: with three of them it gets index 3, with none it
    // gets index 0 and is the row's sole item.
    auto more = std::make_shared<QNVidelCategoryModel>();
    more->isMore = true;
    more->index = int(row.childs.size());
    row.append(std::move(more));
    return row;
}
