/*
 * Keeps the ordered record list and tells listeners when it changes. Each mutation first finds out
 * whether it would change anything, then alters the list, and emits last, so a listener reads the
 * finished state. Membership tests are linear searches, so the array operations cost roughly
 * stored size times array size.
 */
#include "services/platformserver/ZRInterfaceDataStore.h"

ZRInterfaceDataStore::ZRInterfaceDataStore(const QVariant& params, QObject* parent)
    : QObject(parent)
    , m_params(params)
{
}

void ZRInterfaceDataStore::setDataStore(const QVariantList& records)
{
    // The comparison includes order, so the same records in another order count as a change.
    if (records == m_dataStore)
        return;
    m_dataStore = records;
    emit interfaceResultDataChanged();
}

// The base version calls neither handler; a subclass must override it for a caller to get an
// answer.
void ZRInterfaceDataStore::loadDataWithCompletionHandler(CompletionHandler, ErrorHandler)
{
}

void ZRInterfaceDataStore::loadNextPageDataWithCompletionHandler(CompletionHandler, ErrorHandler)
{
}

bool ZRInterfaceDataStore::dataStroeContainsAllDataInArray(const QVariantList& records) const
{
    // An empty array gives true here, but false in the any-test below.
    for (const QVariant& record : records) {
        if (!m_dataStore.contains(record))
            return false;
    }
    return true;
}

bool ZRInterfaceDataStore::dataStroeContainsAnyDataInArray(const QVariantList& records) const
{
    for (const QVariant& record : records) {
        if (m_dataStore.contains(record))
            return true;
    }
    return false;
}

void ZRInterfaceDataStore::dataStoreAppendData(const QVariantList& records)
{
    // One pass: a record joins unless it is held (or already joined from this array).
    const qsizetype held = m_dataStore.size();
    // Searching the growing list also catches repeats: with A held, appending B, B, A leaves A, B.
    for (const QVariant& record : records) {
        if (!m_dataStore.contains(record))
            m_dataStore.append(record);
    }
    // The loop can only add, so an unchanged size proves that nothing joined.
    if (m_dataStore.size() != held)
        emit interfaceResultDataChanged();
}

void ZRInterfaceDataStore::dataStorePushData(const QVariantList& records)
{
    if (records.isEmpty() || dataStroeContainsAllDataInArray(records))
        return;
    // Held records are not filtered out: with A, B held, pushing B, C gives B, C, A, B.
    m_dataStore = records + m_dataStore;
    emit interfaceResultDataChanged();
}

void ZRInterfaceDataStore::dataStoreRemoveData(const QVariantList& records)
{
    // The store's own records (a load replacing them all) go at once.
    if (!m_dataStore.isEmpty() && records.size() == m_dataStore.size()
        && records.constData() == m_dataStore.constData()) {
        // Equal data pointers and sizes mean that both lists share one buffer, so no element needs
        // comparing. The emptiness test keeps an empty store from emitting.
        m_dataStore.clear();
        emit interfaceResultDataChanged();
        return;
    }
    if (!dataStroeContainsAnyDataInArray(records))
        return;
    m_dataStore.removeIf([&records](const QVariant& stored) { return records.contains(stored); });
    emit interfaceResultDataChanged();
}

void ZRInterfaceDataStore::updateRecordsInPlace(const std::function<void(QVariant& record)>& update)
{
    // Iterating by mutable reference detaches a shared list, so copies handed out earlier keep
    // their values. The callback must not add or remove records, which would invalidate the
    // iteration.
    for (QVariant& record : m_dataStore)
        update(record);
}
