/*
 * Carries a suggestion's three text fields as Qt properties, leaving the key map and the signing
 * text to the base class; an unset field is a null QString.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A suggestion sent by the user.
class ZRSuggestInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString adviceType MEMBER adviceType)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString advice MEMBER advice)
public:
    explicit ZRSuggestInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString adviceType;
    QString mobile;
    QString advice;
};
