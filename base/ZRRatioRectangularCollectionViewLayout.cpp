/*
 * Works out the frames of tiles, headers and footers from the delegate's answers and the
 * properties. Section heights and offsets come from those alone, never from the tiles, while a
 * tile's frame may depend on other tiles, which computeFrame reaches through frameOf. The
 * outermost call opens a Query through inQuery and m_query points to it until that call ends, so
 * frames are shared within a pass and not kept after it. Answers are not stored: the delegate may
 * be asked the same thing several times in a pass and must answer alike.
 */
#include "base/ZRRatioRectangularCollectionViewLayout.h"

#include "base/ZRCollectionViewDelegateRatioRectangularLayout.h"
#include "platform/CollectionView.h"

// The frames of one query: each tile computed once, and the tiles being computed (to stop a
// loop of neighbours).
struct ZRRatioRectangularCollectionViewLayout::Query {
    QHash<IndexPath, QRectF> frames;
    QSet<IndexPath> inProgress;
};

namespace {

double ratioHeight(double width, double ratio)
{
    return ratio > 0 ? width / ratio : 0;
}

} // namespace

ZRRatioRectangularCollectionViewLayout::ZRRatioRectangularCollectionViewLayout(QObject* parent)
    : platform::CollectionViewLayout(parent)
{
}

// Null without a collection view, without a delegate or with a delegate of another class; the
// answers then fall back.
ZRCollectionViewDelegateRatioRectangularLayout* ZRRatioRectangularCollectionViewLayout::ratioDelegate() const
{
    platform::CollectionView* view = collectionView();
    return view ? dynamic_cast<ZRCollectionViewDelegateRatioRectangularLayout*>(view->collectionDelegate()) : nullptr;
}

double ZRRatioRectangularCollectionViewLayout::collectionWidth() const
{
    return collectionView() ? collectionView()->width() : 0;
}

int ZRRatioRectangularCollectionViewLayout::sectionCount() const
{
    return collectionView() ? collectionView()->numberOfSections() : 0;
}

int ZRRatioRectangularCollectionViewLayout::itemCount(int section) const
{
    return collectionView() ? collectionView()->numberOfItemsInSection(section) : 0;
}

// Only the outermost call sets m_query; nested calls add to the same frames. It points to a local,
// so it must be cleared before returning. The auto return type is deduced from the body, so this
// definition has to stand above its callers.
template <typename Fn>
auto ZRRatioRectangularCollectionViewLayout::inQuery(Fn fn)
{
    if (m_query)
        return fn();
    Query own;
    m_query = &own;
    auto result = fn();
    m_query = nullptr;
    return result;
}

// ---------------------------------------------------------------- answers

#define ZR_RATIO_ANSWER(question, fallback, ...)                                                                       \
    if (ZRCollectionViewDelegateRatioRectangularLayout* d = ratioDelegate())                                           \
        if (auto answer = d->question(collectionView(), this, __VA_ARGS__))                                            \
            return *answer;                                                                                            \
    return fallback;

// The macro holds the method's return statements: the delegate's answer if it has a value, else
// the fallback.
QSizeF ZRRatioRectangularCollectionViewLayout::headerReferenceSizeForSection(int section){
    ZR_RATIO_ANSWER(referenceSizeForHeaderInSection, m_headerReferenceSize, section)}

QSizeF ZRRatioRectangularCollectionViewLayout::footerReferenceSizeForSection(int section){
    ZR_RATIO_ANSWER(referenceSizeForFooterInSection, m_footerReferenceSize, section)}

platform::EdgeInsets ZRRatioRectangularCollectionViewLayout::insetForSection(int section)
{
    ZR_RATIO_ANSWER(insetForSectionAtIndex, m_sectionInset, section)
}

double ZRRatioRectangularCollectionViewLayout::lineSpacingForSectionAtIndex(int section)
{
    ZR_RATIO_ANSWER(lineSpacingForSectionAtIndex, m_lineSpacing, section)
}

double ZRRatioRectangularCollectionViewLayout::interitemSpacingForSectionAtIndex(int section)
{
    ZR_RATIO_ANSWER(interitemSpacingForSectionAtIndex, m_interitemSpacing, section)
}

double ZRRatioRectangularCollectionViewLayout::itemWidthRadioOfContentForItemAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(itemWidthRadioOfContentForItemAtIndexPath, m_itemWidthRadioOfContent, indexPath)
}

double ZRRatioRectangularCollectionViewLayout::itemWidthHeightRadioForItemAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(itemWidthHeightRadioForItemAtIndexPath, m_itemWidthHeightRadio, indexPath)
}

int ZRRatioRectangularCollectionViewLayout::interitemSpacingCountAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(interitemSpacingCountAtIndexPath, m_interitemSpacingCount, indexPath)
}

int ZRRatioRectangularCollectionViewLayout::lineSpacingCountAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(lineSpacingCountAtIndexPath, m_lineSpacingCount, indexPath)
}

// No property stands behind the two neighbour questions: without an answer the tile flows after
// the one before.
int ZRRatioRectangularCollectionViewLayout::topNeighbourRowOfItemAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(topNeighbourRowOfItemAtIndexPath, NeighbourUnset, indexPath)
}

int ZRRatioRectangularCollectionViewLayout::leftNeighbourRowOfItemAtIndexPath(const IndexPath& indexPath)
{
    ZR_RATIO_ANSWER(leftNeighbourRowOfItemAtIndexPath, NeighbourUnset, indexPath)
}

#undef ZR_RATIO_ANSWER

// ---------------------------------------------------------------- sections

double ZRRatioRectangularCollectionViewLayout::contentWidthForSection(int section)
{
    const platform::EdgeInsets inset = insetForSection(section);
    return collectionWidth() - inset.left - inset.right;
}

// Set by the ratio and not by the tiles, so tiles reaching lower do not push the next section
// down. A width of 300 and a ratio of 2 give 150; the default ratio of 0 gives no height.
double ZRRatioRectangularCollectionViewLayout::contentHeightForSection(int section)
{
    ZRCollectionViewDelegateRatioRectangularLayout* d = ratioDelegate();
    const double ratio = d ? d->sectionWidthHeightRadioForSectionAtIndex(collectionView(), this, section)
                                 .value_or(m_sectionWidthHeightRadio)
                           : m_sectionWidthHeightRadio;
    return ratioHeight(contentWidthForSection(section), ratio);
}

double ZRRatioRectangularCollectionViewLayout::heightForSectionAtIndex(int section)
{
    const platform::EdgeInsets inset = insetForSection(section);
    return headerReferenceSizeForSection(section).height() + inset.top + inset.bottom + contentHeightForSection(section)
        + footerReferenceSizeForSection(section).height();
}

// With a header of 40, insets of 10 above and below, content of 150 and a footer of 20, section 0
// is 230 high. Section 1 then starts at 230, and its content, under an equal header and inset, at
// 280.
double ZRRatioRectangularCollectionViewLayout::sectionOffsetAtIndex(int section)
{
    double offset = 0;
    for (int s = 0; s < section; ++s)
        offset += heightForSectionAtIndex(s);
    return offset;
}

double ZRRatioRectangularCollectionViewLayout::sectionContentOffsetAtIndex(int section)
{
    return sectionOffsetAtIndex(section) + headerReferenceSizeForSection(section).height()
        + insetForSection(section).top;
}

QSizeF ZRRatioRectangularCollectionViewLayout::collectionViewContentSize()
{
    double height = 0;
    for (int s = 0; s < sectionCount(); ++s)
        height += heightForSectionAtIndex(s);
    return QSizeF(collectionWidth(), height);
}

// ---------------------------------------------------------------- tiles

QSizeF ZRRatioRectangularCollectionViewLayout::itemSizeAtIndexPath(const IndexPath& indexPath)
{
    // The gap here is the interitemSpacing property, while positions use the section's answer.
    // With content 320 wide, 2 gaps of 10 and a fraction of 1/3, the tile is 100 wide; a ratio of
    // 2 makes it 50 high.
    const double gaps = interitemSpacingCountAtIndexPath(indexPath) * m_interitemSpacing;
    const double width =
        (contentWidthForSection(indexPath.section) - gaps) * itemWidthRadioOfContentForItemAtIndexPath(indexPath);
    return QSizeF(width, ratioHeight(width, itemWidthHeightRadioForItemAtIndexPath(indexPath)));
}

// Adds the previous tile's right edge, the gap and half of the new tile's width, and compares the
// sum with the whole collection width, insets included. At a width of 320, a right edge of 200 and
// a gap of 10, a tile 100 wide gives 260 and stays on the line; one 240 wide gives 330 and wraps.
bool ZRRatioRectangularCollectionViewLayout::wrapsAfter(const QRectF& previous, double width, int section)
{
    return previous.center().x() + previous.width() / 2 + interitemSpacingForSectionAtIndex(section) + width / 2
        > collectionWidth();
}

QRectF ZRRatioRectangularCollectionViewLayout::frameOf(const IndexPath& indexPath)
{
    return inQuery([&] { return computeFrame(indexPath); });
}

// Needs an open query, so callers go through frameOf. Where a loop of neighbours is cut depends on
// the tile asked for first, as a tile reached again counts as unset for the one asking.
QRectF ZRRatioRectangularCollectionViewLayout::computeFrame(const IndexPath& indexPath)
{
    if (const auto it = m_query->frames.constFind(indexPath); it != m_query->frames.constEnd())
        return *it;
    // Marked before any neighbour is looked up; otherwise a tile that names itself, or is named
    // back by its neighbour, would recurse without end.
    m_query->inProgress.insert(indexPath);
    const int section = indexPath.section;
    // A neighbour that names a tile of the section that is not in the making.
    auto usable = [this, section](int neighbour) {
        return neighbour >= 0 && neighbour < itemCount(section) && !m_query->inProgress.contains({section, neighbour});
    };
    const QSizeF size = itemSizeAtIndexPath(indexPath);

    // This start value stands only for NeighbourNone; a row outside the section goes to the flow
    // rule.
    double x = insetForSection(section).left;
    if (const int left = leftNeighbourRowOfItemAtIndexPath(indexPath); usable(left)) {
        const QRectF l = frameOf({section, left});
        x = l.center().x() + l.width() / 2 + interitemSpacingForSectionAtIndex(section);
    } else if (left != NeighbourNone) {
        x = positionUnsetItemXOffsetAtIndexPath(indexPath);
    }
    // Chosen independently of x: a tile can stand to the right of a named tile and still take its
    // y from the tile before it.
    double y = sectionContentOffsetAtIndex(section);
    if (const int top = topNeighbourRowOfItemAtIndexPath(indexPath); usable(top)) {
        const QRectF t = frameOf({section, top});
        y = t.center().y() + t.height() / 2 + lineSpacingForSectionAtIndex(section);
    } else if (top != NeighbourNone) {
        y = positionUnsetItemYOffsetAtIndexPath(indexPath);
    }
    const QRectF frame(x, y, size.width(), size.height());
    m_query->inProgress.remove(indexPath);
    m_query->frames.insert(indexPath, frame);
    return frame;
}

double ZRRatioRectangularCollectionViewLayout::itemXOffsetAtIndexPath(const IndexPath& indexPath)
{
    return frameOf(indexPath).x();
}

double ZRRatioRectangularCollectionViewLayout::itemYOffsetAtIndexPath(const IndexPath& indexPath)
{
    return frameOf(indexPath).y();
}

std::optional<QRectF> ZRRatioRectangularCollectionViewLayout::previousFrame(const IndexPath& indexPath)
{
    const IndexPath before{indexPath.section, indexPath.row - 1};
    if (indexPath.row == 0 || (m_query && m_query->inProgress.contains(before)))
        return std::nullopt;
    return frameOf(before);
}

// After a tile at x 0, 100 wide, a gap of 10 puts the next one at 110.5; naming that tile as left
// neighbour gives 110.
double ZRRatioRectangularCollectionViewLayout::positionUnsetItemXOffsetAtIndexPath(const IndexPath& indexPath)
{
    return inQuery([&] {
        const std::optional<QRectF> previous = previousFrame(indexPath);
        if (!previous || wrapsAfter(*previous, itemSizeAtIndexPath(indexPath).width(), indexPath.section))
            return insetForSection(indexPath.section).left;
        // Half a point more than the right edge, then the spacing.
        return previous->center().x() + (previous->width() + 1) * 0.5
            + interitemSpacingForSectionAtIndex(indexPath.section);
    });
}

// Uses the same wrap test as the x offset, so both agree on when a line starts. A new line goes
// below the previous tile's bottom, even if an earlier tile of the line reaches lower.
double ZRRatioRectangularCollectionViewLayout::positionUnsetItemYOffsetAtIndexPath(const IndexPath& indexPath)
{
    return inQuery([&] {
        const std::optional<QRectF> previous = previousFrame(indexPath);
        if (!previous)
            return sectionContentOffsetAtIndex(indexPath.section);
        if (wrapsAfter(*previous, itemSizeAtIndexPath(indexPath).width(), indexPath.section))
            return previous->bottom() + lineSpacingForSectionAtIndex(indexPath.section);
        return previous->top();
    });
}

std::optional<platform::CollectionViewLayoutAttributes> ZRRatioRectangularCollectionViewLayout::
    layoutAttributesForItemAtIndexPath(const IndexPath& indexPath)
{
    return Attributes::forCell(indexPath, frameOf(indexPath));
}

// A kind other than the header's is treated as the footer. Only the height of a reference size
// counts, as the width is the collection view's. With a header of 40, insets of 10 and 10 and
// content of 150, section 0's footer starts at 210.
std::optional<platform::CollectionViewLayoutAttributes> ZRRatioRectangularCollectionViewLayout::
    layoutAttributesForSupplementaryViewOfKind(const QString& kind, const IndexPath& indexPath)
{
    const int section = indexPath.section;
    const double width = collectionWidth();
    const double top = section >= 1 ? sectionOffsetAtIndex(section) : 0;
    const double header = headerReferenceSizeForSection(section).height();
    QRectF frame;
    if (kind == ElementKindSectionHeader) {
        frame = QRectF(0, top, width, header);
    } else {
        const platform::EdgeInsets inset = insetForSection(section);
        frame = QRectF(0, top + header + inset.top + inset.bottom + contentHeightForSection(section), width,
                       footerReferenceSizeForSection(section).height());
    }
    // An empty frame yields nothing, which is how a section goes without a header or footer.
    if (frame.width() == 0 || frame.height() == 0)
        return std::nullopt;
    return Attributes::forSupplementaryView(kind, indexPath, frame);
}

QList<platform::CollectionViewLayoutAttributes> ZRRatioRectangularCollectionViewLayout::
    layoutAttributesForElementsInRect(const QRectF& rect)
{
    Q_UNUSED(rect);
    // One query spans the whole list: 100 tiles flowing one after another take 100 frames, where a
    // query per tile would compute 5050.
    return inQuery([&] { return allElements(); });
}

QList<platform::CollectionViewLayoutAttributes> ZRRatioRectangularCollectionViewLayout::allElements()
{
    QList<Attributes> all;
    for (int s = 0; s < sectionCount(); ++s) {
        for (int i = 0; i < itemCount(s); ++i)
            all.append(Attributes::forCell({s, i}, frameOf({s, i})));
        // Outside the tile loop, so a section with no tiles still lists its header and footer.
        for (const QString& kind : {ElementKindSectionHeader, ElementKindSectionFooter}) {
            if (auto attributes = layoutAttributesForSupplementaryViewOfKind(kind, {s, 0}))
                all.append(*attributes);
        }
    }
    return all;
}
