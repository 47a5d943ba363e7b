#pragma once

#include "services/platformserver/ZRCityInfo.h"
#include "services/platformserver/ZRProvinceInfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The city picker's search: each city with a full pinyin is found by a prefix of its name, of its
// full pinyin, of its pinyin initials, or by its pinyin's first letter, ignoring case and accents.
// Every city is indexed on its own, so cities sharing a pinyin are all found and a city without
// pinyin leaves out only itself. Results come in the order of the city list.
class ZRCitySearchIndex {
public:
    void build(const QList<ZRProvinceInfo>& provinces);
    void clear();

    // Names of the indexed cities matching the text, each once.
    QStringList search(const QString& text) const;
    // The last city listed under that name, or nullptr.
    const ZRCityInfo* cityNamed(const QString& name) const;
    bool isEmpty() const { return m_cityByName.isEmpty(); }

    // The form in which keys are compared: case-folded, without combining marks.
    static QString folded(const QString& text);

private:
    struct Entry {
        QString name;
        QStringList keys; // folded
    };
    QList<Entry> m_entries;
    QHash<QString, ZRCityInfo> m_cityByName;
};
