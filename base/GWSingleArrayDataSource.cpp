/*
 * Answers table and collection queries from the same list, identifier and configure block. The
 * view asks for a count, then for a cell per index path; the cell is dequeued, paired with the
 * element at its row and passed to the block. Sections are ignored, so each section asked about
 * would present the whole list.
 */
#include "base/GWSingleArrayDataSource.h"

#include "platform/CollectionView.h"
#include "platform/CollectionViewCell.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

GWSingleArrayDataSource::GWSingleArrayDataSource(const QVariantList& items, const QString& cellIdentifier,
                                                 ConfigureCellBlock block)
    : m_items(items)
    , m_cellIdentifier(cellIdentifier)
    , m_configureCellBlock(std::move(block))
{
}

QVariant GWSingleArrayDataSource::itemAtIndexPath(const platform::IndexPath& indexPath) const
{
    // QList::value checks the bounds: with 3 items, row 3 or row -1 gives an invalid QVariant
    // instead of an assertion.
    return m_items.value(indexPath.row);
}

int GWSingleArrayDataSource::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_items.size());
}

platform::TableViewCell* GWSingleArrayDataSource::cellForRowAtIndexPath(platform::TableView* tableView,
                                                                        const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = tableView->dequeueReusableCell(m_cellIdentifier, indexPath);
    // Without a cell the block is not called and null goes back to the view; without a block the
    // cell is returned as dequeued.
    if (cell && m_configureCellBlock)
        m_configureCellBlock(cell, itemAtIndexPath(indexPath));
    return cell;
}

int GWSingleArrayDataSource::numberOfItemsInSection(platform::CollectionView*, int)
{
    return int(m_items.size());
}

platform::CollectionViewCell* GWSingleArrayDataSource::cellForItemAtIndexPath(platform::CollectionView* collectionView,
                                                                              const platform::IndexPath& indexPath)
{
    platform::CollectionViewCell* cell = collectionView->dequeueReusableCell(m_cellIdentifier, indexPath);
    if (cell && m_configureCellBlock)
        m_configureCellBlock(cell, itemAtIndexPath(indexPath));
    return cell;
}
