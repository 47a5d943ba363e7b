/*
 * Shows a news item as a single image across the content width, in a row whose height follows the
 * image's proportions. The height comes from an image size remembered in the item's detail, with
 * 133 points used until one is known. When an image arrives with a different size, the size is
 * stored in the item and the table is asked to reload, so that the row is measured again. Row
 * height and layout share imageViewHeightWithSize and must keep doing so to agree.
 */
#include "features/web-news/ZROneImageNoTitleInfoListTableViewCell.h"

#include "platform/ImageView.h"
#include "platform/TableView.h"
#include "platform/ViewColors.h"

#include <QPointer>

#include <cmath>

namespace {

// Several rows may ask in one turn: the table reloads once, on the next turn.
void reloadNewsTableSoon(platform::TableView* table)
{
    // The flag is kept on the table itself, so all rows of one table share it.
    static const char* const pending = "newsReloadPending";
    if (!table || table->property(pending).toBool())
        return;
    table->setProperty(pending, true);
    // With the table as context object, Qt drops the queued call if the table is destroyed first.
    QMetaObject::invokeMethod(
        table,
        [table] {
            // Cleared before the reload, so a request made during it can queue another.
            table->setProperty(pending, false);
            table->reloadData();
        },
        Qt::QueuedConnection);
}

} // namespace

ZROneImageNoTitleInfoListTableViewCell::ZROneImageNoTitleInfoListTableViewCell(Style style,
                                                                               const QString& reuseIdentifier,
                                                                               QWidget* parent)
    : ZRInfoListTableViewCell(style, reuseIdentifier, parent)
{
    m_conImageView = createImageViewWithFrame(QRectF(0, 0, contentWidth(), 133));
    m_conImageView->setContentMode(platform::ImageView::ContentMode::AspectFit);
    platform::ViewColors::setBackgroundColor(m_conImageView, Qt::red);
}

QSize ZROneImageNoTitleInfoListTableViewCell::rememberedSize(const ZRNewsInfo& item)
{
    if (!item.newsInfoDetail)
        return {};
    return item.newsInfoDetail->imageSizeForKey(item.newsInfoDetail->imageURLAtIndex(0));
}

double ZROneImageNoTitleInfoListTableViewCell::imageViewHeightWithSize(const QSize& size)
{
    // Covers an unknown size as well as a zero width, which would otherwise be a divisor below.
    if (size.isEmpty())
        return 133;
    // Only the product is floored, so the height may be fractional: a 640 x 300 image at content
    // width 347 gives 104100 / 640 = 162.65625.
    return std::floor(contentWidth() * size.height()) / size.width();
}

double ZROneImageNoTitleInfoListTableViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    // The 8 is the 4-point margin above and below the image in layoutSubviews; an unknown size
    // gives 141.
    return imageViewHeightWithSize(rememberedSize(item)) + 8;
}

platform::TableView* ZROneImageNoTitleInfoListTableViewCell::tableView() const
{
    for (QWidget* view = parentWidget(); view; view = view->parentWidget()) {
        if (auto* table = qobject_cast<platform::TableView*>(view))
            return table;
    }
    return nullptr;
}

void ZROneImageNoTitleInfoListTableViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    // A reused row would otherwise show its former item's image until the new one arrives.
    m_conImageView->setImage(QImage());
    setVoInfo(item);
    const QString address = imageURLAtIndex(0);
    QPointer<ZROneImageNoTitleInfoListTableViewCell> self(this);
    // The callback may run after the row is gone, hence the guarded pointer. It holds the item
    // itself, so the size goes to the item the image was requested for even if the row shows
    // another by then.
    setImageInImageView(m_conImageView, address, [self, item, address](const QImage& image) {
        if (!self)
            return;
        // Only a size the item did not know changes the row's height.
        if (item && item->newsInfoDetail && item->newsInfoDetail->imageSizeForKey(address) != image.size()) {
            // Stored before the reload, so the same image arriving again finds an equal size and
            // asks for no further reload.
            item->newsInfoDetail->setImageSize(image.size(), address);
            reloadNewsTableSoon(self->tableView());
        }
        self->layoutSubviews();
    });
}

void ZROneImageNoTitleInfoListTableViewCell::layoutSubviews()
{
    ZRInfoListTableViewCell::layoutSubviews();
    if (!m_conImageView)
        return;
    const QSize remembered = voInfo() ? rememberedSize(*voInfo()) : QSize();
    setFrame(m_conImageView, QRectF(14, 4, contentWidth(), imageViewHeightWithSize(remembered)));
    // The half-point line ends 4 points below the image, on the row's bottom edge.
    setFrame(lineImageView(), QRectF(14, bottomOf(m_conImageView) + 4 - 0.5, contentWidth(), 0.5));
}
