#pragma once

#include <QHashFunctions>
#include <QMetaType>

namespace platform {

// A row of a section in a table (or an item of a section in a grid).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    int item() const { return row; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;
};

inline size_t qHash(const IndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

} // namespace platform

Q_DECLARE_METATYPE(platform::IndexPath)
