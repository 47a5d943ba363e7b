#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A new head portrait: the user's identifier and the server path of the uploaded image.
class ZRUpdateHeadProtraitInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString paId MEMBER paId)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl)
public:
    explicit ZRUpdateHeadProtraitInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString paId;
    QString iconUrl;
};
