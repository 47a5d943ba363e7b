#pragma once

#include <QVariant>
#include <QVariantMap>

// What a camera service request hands to its success handler: the records read from the answer
// (a list of records, one record, a text, or nothing) and whether the answer came from a cache.
class VRTInterfaceReturnResult {
public:
    QVariant returnObject;
    bool isCached = false;
    QVariantMap extraDataDictionary;

    QVariant extraDataForKey(const QString& key) const { return extraDataDictionary.value(key); }

    template <typename T>
    T returnObjectAs() const
    {
        return returnObject.value<T>();
    }
};
