/*
 * Keeps two views of the same cities: a list of folded search keys, scanned for a prefix, and a
 * hash from a name to its full record. build() fills both in one pass and drops what was there, so
 * search() and cityNamed() find nothing before it has run.
 */
#include "features/home/ZRCitySearchIndex.h"

#include <QSet>

void ZRCitySearchIndex::clear()
{
    m_entries.clear();
    m_cityByName.clear();
}

QString ZRCitySearchIndex::folded(const QString& text)
{
    // Compatibility decomposition splits "ü" into "u" and a mark, and the loop below drops the
    // mark.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    }
    return out.toCaseFolded();
}

void ZRCitySearchIndex::build(const QList<ZRProvinceInfo>& provinces)
{
    clear();
    for (const ZRProvinceInfo& province : provinces) {
        for (const ZRCityInfo& city : province.cityList) {
            // Stored before the pinyin check, so a city that search() leaves out is still found by
            // name.
            m_cityByName.insert(city.cityName, city);
            if (city.cityQuanPin.isEmpty())
                continue;
            Entry entry{city.cityName, {folded(city.cityName), folded(city.cityQuanPin)}};
            if (!city.cityJianPin.isEmpty())
                entry.keys.append(folded(city.cityJianPin));
            m_entries.append(entry);
        }
    }
}

QStringList ZRCitySearchIndex::search(const QString& text) const
{
    // An empty text gives an empty prefix, which matches each indexed city.
    const QString prefix = folded(text);
    QStringList names;
    QSet<QString> seen;
    for (const Entry& entry : m_entries) {
        if (seen.contains(entry.name))
            continue;
        for (const QString& key : entry.keys) {
            if (key.startsWith(prefix)) {
                names.append(entry.name);
                seen.insert(entry.name);
                break;
            }
        }
    }
    return names;
}

const ZRCityInfo* ZRCitySearchIndex::cityNamed(const QString& name) const
{
    const auto it = m_cityByName.constFind(name);
    // Points into the hash: the next build() or clear() makes it invalid.
    return it == m_cityByName.constEnd() ? nullptr : &*it;
}
