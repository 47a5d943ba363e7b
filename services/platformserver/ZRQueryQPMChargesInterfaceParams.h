/*
 * Carries one request field, accNbr, declared as a Qt property so that it can be read by name.
 */
#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QString>

// The payment balance of a telecom account.
class ZRQueryQPMChargesInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString accNbr MEMBER accNbr)
public:
    explicit ZRQueryQPMChargesInterfaceParams(QObject* parent = nullptr)
        : GWInterfaceParams(parent)
    {
    }

    QString accNbr;
};
