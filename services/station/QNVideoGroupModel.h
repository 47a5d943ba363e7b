#pragma once

#include "services/station/QNVideoGroupBaseModel.h"

#include <QString>

// One titled group: a section of the video home (group_id and group_name from an entry of
// "vod_group" or "short_group") or the group of a group list (all four from "video/play_list").
class QNVideoGroupModel : public QNVideoGroupBaseModel {
public:
    QString group_id;
    QString group_name;
    QString group_url;
    QString group_desp;
};
