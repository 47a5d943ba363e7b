/*
 * Turns section and item counts, sizes and spacings into fixed frames, stacked from top to bottom.
 * prepareLayout() does all the computing and fills m_sections and m_contentSize; the lookups after
 * it only read them, so they describe the last preparation and are empty before the first.
 * Sections and their items are stored in index order, which lets an index path be used directly as
 * a position in the vectors.
 */
#include "platform/CollectionViewFlowLayout.h"

#include "platform/CollectionView.h"
#include "platform/CollectionViewDelegateFlowLayout.h"

namespace platform {

CollectionViewFlowLayout::CollectionViewFlowLayout(QObject* parent)
    : CollectionViewLayout(parent)
{
}

// Looked up anew in each preparation, so a replaced delegate is noticed then. Gives null without a
// view or when the delegate is of another type, and the layout's own properties then apply.
CollectionViewDelegateFlowLayout* CollectionViewFlowLayout::flowDelegate() const
{
    CollectionView* view = collectionView();
    return view ? dynamic_cast<CollectionViewDelegateFlowLayout*>(view->collectionDelegate()) : nullptr;
}

void CollectionViewFlowLayout::prepareLayout()
{
    // Cleared before the view is checked, so a layout without a view reports no elements and an
    // empty size instead of old frames.
    m_sections.clear();
    m_contentSize = {};
    CollectionView* view = collectionView();
    if (!view)
        return;
    CollectionViewDelegateFlowLayout* del = flowDelegate();
    const EdgeInsets viewInset = view->contentInset();
    // Clamped at 0, as insets wider than the view would otherwise give headers and footers a
    // negative width.
    const double width = std::max(0.0, view->width() - viewInset.left - viewInset.right);
    // Asks the delegate if there is one, and falls back to the property both without a delegate
    // and on std::nullopt.
    auto answer = [del](auto question, auto fallback) { return del ? question(del).value_or(fallback) : fallback; };

    double y = 0;
    for (int s = 0; s < view->numberOfSections(); ++s) {
        Section section;
        section.top = y;
        const EdgeInsets inset =
            answer([&](auto* d) { return d->insetForSectionAtIndex(view, this, s); }, m_sectionInset);
        const double lineSpacing =
            answer([&](auto* d) { return d->minimumLineSpacingForSectionAtIndex(view, this, s); }, m_lineSpacing);
        const double itemSpacing = answer(
            [&](auto* d) { return d->minimumInteritemSpacingForSectionAtIndex(view, this, s); }, m_interitemSpacing);
        const QSizeF header =
            answer([&](auto* d) { return d->referenceSizeForHeaderInSection(view, this, s); }, m_headerSize);
        const QSizeF footer =
            answer([&](auto* d) { return d->referenceSizeForFooterInSection(view, this, s); }, m_footerSize);

        if (header.height() > 0)
            section.header = CollectionViewLayoutAttributes::forSupplementaryView(ElementKindSectionHeader, {s, 0},
                                                                                  QRectF(0, y, width, header.height()));
        // The top inset is added even when there is no header or no item, so an empty section
        // still takes up its insets.
        y += std::max(0.0, header.height()) + inset.top;

        const double lineWidth = width - inset.left - inset.right;
        const int count = view->numberOfItemsInSection(s);
        // All sizes are gathered first, because a line's height and gap are known only once its
        // last item is.
        std::vector<QSizeF> sizes;
        sizes.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            sizes.push_back(answer([&](auto* d) { return d->sizeForItemAtIndexPath(view, this, {s, i}); }, m_itemSize));

        int first = 0;
        // A line takes its first item without testing the width, so an item wider than the line
        // gets a line of its own and the loop always advances.
        while (first < count) {
            // The items of this line: each after the first needs the spacing before it.
            int end = first + 1;
            double used = sizes[size_t(first)].width();
            double lineHeight = sizes[size_t(first)].height();
            // With a line width of 320, items 50 wide and spacing 10, used grows 50, 110, 170,
            // 230, 290; a sixth item would need 350, so the line holds five.
            while (end < count && used + itemSpacing + sizes[size_t(end)].width() <= lineWidth) {
                used += itemSpacing + sizes[size_t(end)].width();
                lineHeight = std::max(lineHeight, sizes[size_t(end)].height());
                ++end;
            }
            const int n = end - first;
            double itemsWidth = 0;
            for (int i = first; i < end; ++i)
                itemsWidth += sizes[size_t(i)].width();
            // The free width is shared among the gaps: five items of 50 in 320 leave 70 for four
            // gaps, 17.5 each. The last line of a section is spread in the same way, even when it
            // holds fewer items.
            const double gap = n > 1 ? (lineWidth - itemsWidth) / (n - 1) : 0;
            // A lone item wider than the line sticks out equally on both sides: 400 in 320 starts
            // 40 left of the inset.
            double x = inset.left + (n == 1 ? (lineWidth - itemsWidth) / 2.0 : 0);
            for (int i = first; i < end; ++i) {
                const QSizeF size = sizes[size_t(i)];
                section.items.push_back(CollectionViewLayoutAttributes::forCell(
                    {s, i}, QRectF(x, y + (lineHeight - size.height()) / 2.0, size.width(), size.height())));
                x += size.width() + gap;
            }
            y += lineHeight;
            first = end;
            if (first < count)
                y += lineSpacing;
        }
        y += inset.bottom;
        if (footer.height() > 0)
            section.footer = CollectionViewLayoutAttributes::forSupplementaryView(ElementKindSectionFooter, {s, 0},
                                                                                  QRectF(0, y, width, footer.height()));
        y += std::max(0.0, footer.height());
        section.bottom = y;
        m_sections.push_back(std::move(section));
    }
    m_contentSize = QSizeF(width, y);
}

QList<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(const QRectF& rect)
{
    QList<CollectionViewLayoutAttributes> found;
    for (const Section& section : m_sections) {
        // Skips a whole section by its vertical extent, which spares testing each of its items.
        if (section.bottom < rect.top() || section.top > rect.bottom())
            continue;
        if (section.header && section.header->frame.intersects(rect))
            found.append(*section.header);
        // QRectF::intersects() is false for frames that merely touch and for empty ones, so an
        // item of zero width or height is not reported.
        for (const CollectionViewLayoutAttributes& item : section.items) {
            if (item.frame.intersects(rect))
                found.append(item);
        }
        if (section.footer && section.footer->frame.intersects(rect))
            found.append(*section.footer);
    }
    return found;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItemAtIndexPath(
    const IndexPath& indexPath)
{
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    if (indexPath.section < 0 || size_t(indexPath.section) >= m_sections.size())
        return std::nullopt;
    const Section& section = m_sections[size_t(indexPath.section)];
    if (indexPath.row < 0 || size_t(indexPath.row) >= section.items.size())
        return std::nullopt;
    return section.items[size_t(indexPath.row)];
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryViewOfKind(
    const QString& kind, const IndexPath& indexPath)
{
    if (indexPath.section < 0 || size_t(indexPath.section) >= m_sections.size())
        return std::nullopt;
    const Section& section = m_sections[size_t(indexPath.section)];
    // Only the section of the index path counts here, the row is ignored. The result is empty when
    // the section has no such view.
    if (kind == ElementKindSectionHeader)
        return section.header;
    if (kind == ElementKindSectionFooter)
        return section.footer;
    return std::nullopt;
}

} // namespace platform
