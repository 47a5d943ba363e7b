#pragma once

#include "platform/CollectionViewDataSource.h"
#include "platform/TableViewDataSource.h"

#include <QString>
#include <QVariantList>
#include <functional>

class QWidget;

namespace platform {
class CollectionViewCell;
class TableViewCell;
} // namespace platform

// A one-section table and collection data source over one list: a row (an item) per element,
// each cell dequeued with the identifier (the table or collection registers the cell for it)
// and handed to the configure block with its element: a table's TableViewCell or a
// collection's CollectionViewCell. The list is read at every call, so changes show after a
// reload.
class GWSingleArrayDataSource : public platform::TableViewDataSource, public platform::CollectionViewDataSource {
public:
    using ConfigureCellBlock = std::function<void(QWidget* cell, const QVariant& item)>;

    GWSingleArrayDataSource(const QVariantList& items, const QString& cellIdentifier, ConfigureCellBlock block);
    GWSingleArrayDataSource() = delete;

    QVariantList items() const { return m_items; }
    void setItems(const QVariantList& items) { m_items = items; }
    QString cellIdentifier() const { return m_cellIdentifier; }
    void setCellIdentifier(const QString& identifier) { m_cellIdentifier = identifier; }
    ConfigureCellBlock configureCellBlock() const { return m_configureCellBlock; }
    void setConfigureCellBlock(ConfigureCellBlock block) { m_configureCellBlock = std::move(block); }

    // The item of the path's row (the section is not used); an invalid value out of range.
    QVariant itemAtIndexPath(const platform::IndexPath& indexPath) const;

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    int numberOfItemsInSection(platform::CollectionView* collectionView, int section) override;
    platform::CollectionViewCell* cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                         const platform::IndexPath& indexPath) override;

private:
    QVariantList m_items;
    QString m_cellIdentifier;
    ConfigureCellBlock m_configureCellBlock;
};
