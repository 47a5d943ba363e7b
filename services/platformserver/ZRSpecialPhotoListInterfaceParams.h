/*
 * Carries a photo-page request as text-only Qt properties; the paging values are text too, so
 * callers convert numbers first. It overrides neither the key map nor the signing text, so the
 * base class decides both.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// A page of the photos of one topic.
class ZRSpecialPhotoListInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString currentPage MEMBER currentPage)
    Q_PROPERTY(QString pageNumber MEMBER pageNumber)
    Q_PROPERTY(QString subjectId MEMBER subjectId)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString order MEMBER order)
public:
    explicit ZRSpecialPhotoListInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString currentPage;
    QString pageNumber;
    QString subjectId;
    QString mobile;
    QString order;
};
