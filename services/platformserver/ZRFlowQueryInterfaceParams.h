#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The telecom data-flow and points queries of the current user; no fields of its own.
class ZRFlowQueryInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
public:
    explicit ZRFlowQueryInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString businessStringForInterfaceSign() const override;
};
