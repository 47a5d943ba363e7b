#pragma once

#include "platform/Record.h"

#include <QJsonObject>
#include <QString>

// One page of the video home's earlier banner widget; no answer fills it.
class QNVideoViewsModel : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString view_id MEMBER view_id)
    Q_PROPERTY(QString view_titel MEMBER view_titel)
    Q_PROPERTY(QString view_url MEMBER view_url)
public:
    QNVideoViewsModel() = default;

    QString view_id;
    QString view_titel;
    QString view_url;
};
