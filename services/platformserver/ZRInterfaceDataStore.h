#pragma once

#include "platform/Error.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <functional>

// The in-memory records of one paged platform request. Subclasses load the pages with their own
// engine and feed the answers in through the mutations below. Each mutation that changes the
// records emits interfaceResultDataChanged() exactly once; one that changes nothing emits
// nothing. Records are compared with their own equality (QVariant's, which uses the record
// type's operator==). Main thread only.
class ZRInterfaceDataStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList interfaceResultData READ interfaceResultData NOTIFY interfaceResultDataChanged)
public:
    // The completion handler receives the request's result object (a GWInterfaceReturnResult).
    using CompletionHandler = std::function<void(const QVariant& result)>;
    using ErrorHandler = std::function<void(const platform::Error& error)>;

    explicit ZRInterfaceDataStore(const QVariant& params = {}, QObject* parent = nullptr);

    // The request parameters (a record); subclasses set the page fields before each request.
    QVariant params() const { return m_params; }
    void setParams(const QVariant& params) { m_params = params; }

    QVariantList dataStore() const { return m_dataStore; }
    void setDataStore(const QVariantList& records);

    // A copy of the records; later mutations do not change it.
    QVariantList interfaceResultData() const { return m_dataStore; }

    virtual void loadDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error);
    virtual void loadNextPageDataWithCompletionHandler(CompletionHandler completion, ErrorHandler error);
    virtual QString currentPagePageString() const { return {}; }

    bool dataStroeContainsAllDataInArray(const QVariantList& records) const;
    bool dataStroeContainsAnyDataInArray(const QVariantList& records) const;

    // Appends the records not stored yet (duplicates inside the array are added once).
    void dataStoreAppendData(const QVariantList& records);
    // Puts the whole array in front, unless every element is already stored.
    void dataStorePushData(const QVariantList& records);
    // Removes every stored record equal to an element.
    void dataStoreRemoveData(const QVariantList& records);
    // Changes fields of held records in place, as fields of a shared record change: nothing is
    // published.
    void updateRecordsInPlace(const std::function<void(QVariant& record)>& update);

signals:
    void interfaceResultDataChanged();

private:
    QVariant m_params;
    QVariantList m_dataStore;
};
