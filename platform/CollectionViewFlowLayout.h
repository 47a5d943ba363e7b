#pragma once

#include "platform/CollectionViewLayout.h"
#include "platform/EdgeInsets.h"

#include <vector>

namespace platform {

class CollectionViewDelegateFlowLayout;

// The phone's flow layout, scrolling vertically: per section a header, the section inset's
// top, the items in lines, the inset's bottom and a footer. The lines are as wide as the
// collection view less its content inset's left and right and the section inset's; an item
// starts a new line when it would not fit with minimumInteritemSpacing before it. A line of
// several items spreads them over its whole width (the spacing grows), a line of one item
// centres it; items are centred vertically in their line, lines are minimumLineSpacing apart.
// Headers and footers span the width, and one of height 0 does not exist. Sizes, insets and
// spacings come from the delegate when it is a CollectionViewDelegateFlowLayout and answers,
// else from the properties. Everything is computed once per preparation.
class CollectionViewFlowLayout : public CollectionViewLayout {
    Q_OBJECT
public:
    explicit CollectionViewFlowLayout(QObject* parent = nullptr);

    QSizeF itemSize() const { return m_itemSize; }
    void setItemSize(const QSizeF& size)
    {
        m_itemSize = size;
        invalidateLayout();
    }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing)
    {
        m_lineSpacing = spacing;
        invalidateLayout();
    }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing)
    {
        m_interitemSpacing = spacing;
        invalidateLayout();
    }
    QSizeF headerReferenceSize() const { return m_headerSize; }
    void setHeaderReferenceSize(const QSizeF& size)
    {
        m_headerSize = size;
        invalidateLayout();
    }
    QSizeF footerReferenceSize() const { return m_footerSize; }
    void setFooterReferenceSize(const QSizeF& size)
    {
        m_footerSize = size;
        invalidateLayout();
    }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const EdgeInsets& inset)
    {
        m_sectionInset = inset;
        invalidateLayout();
    }

    void prepareLayout() override;
    QSizeF collectionViewContentSize() override { return m_contentSize; }
    QList<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
        const IndexPath& indexPath) override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, const IndexPath& indexPath) override;

private:
    struct Section {
        double top = 0;
        double bottom = 0;
        std::optional<CollectionViewLayoutAttributes> header;
        std::optional<CollectionViewLayoutAttributes> footer;
        std::vector<CollectionViewLayoutAttributes> items;
    };
    CollectionViewDelegateFlowLayout* flowDelegate() const;

    QSizeF m_itemSize = QSizeF(50, 50);
    double m_lineSpacing = 10;
    double m_interitemSpacing = 10;
    QSizeF m_headerSize{0, 0};
    QSizeF m_footerSize{0, 0};
    EdgeInsets m_sectionInset;
    std::vector<Section> m_sections;
    QSizeF m_contentSize;
};

} // namespace platform
