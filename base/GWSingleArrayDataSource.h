#pragma once

#include "platform/TableViewDataSource.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace platform {
class TableViewCell;
}

// A one-section table data source over one list: a row per item, each cell dequeued with the
// identifier (the table registers the cell for it) and handed to the configure block with
// its item. The list is read at every call, so changes show after a reload.
class GWSingleArrayDataSource : public platform::TableViewDataSource {
public:
    using ConfigureCellBlock = std::function<void(platform::TableViewCell* cell, const QVariant& item)>;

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

private:
    QVariantList m_items;
    QString m_cellIdentifier;
    ConfigureCellBlock m_configureCellBlock;
};
