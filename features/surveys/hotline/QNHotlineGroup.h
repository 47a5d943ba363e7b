#pragma once

#include "services/station/QNHotline.h"

#include <QList>
#include <QString>
#include <memory>

// One group of the hotline directory: its name and its numbers. The pages share the groups and
// the numbers, so a favourite changed on one page shows on the other.
class QNHotlineGroup {
public:
    QString group_name;
    QList<std::shared_ptr<QNHotline>> objects;
};

using QNHotlineDirectory = QList<std::shared_ptr<QNHotlineGroup>>;
