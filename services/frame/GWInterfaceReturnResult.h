#pragma once

#include <QVariant>

// The result of one successful platform request.
class GWInterfaceReturnResult {
public:
    QVariant returnObject; // what the request's result handler made; invalid for none
    bool isCached = false; // whether the answer came from the response cache
};
