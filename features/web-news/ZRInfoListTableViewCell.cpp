/*
 * Builds, fills, measures and lays out the news rows that the picture layouts share. rowForItem
 * takes an item's display type, reuses or creates the matching cell and has it configured; the
 * table asks cellHeightWithData for the height separately, from the item alone. The layout helpers
 * place each view from the frame of the one before, so title, subtitle, source line, pictures and
 * closing line must be placed in that order. Heights and frames are computed apart from each
 * other, so a changed gap has to be changed in both.
 */
#include "features/web-news/ZRInfoListTableViewCell.h"

#include "base/GWImageService.h"
#include "base/PubFunction.h"
#include "base/QNStringTools.h"
#include "features/web-news/ZRMainConRightOneImageViewCell.h"
#include "features/web-news/ZRMainConTileOneImageViewCell.h"
#include "features/web-news/ZRMainConTitleThreeImageViewCell.h"
#include "features/web-news/ZRMainConTitleTwoImageViewCell.h"
#include "features/web-news/ZRMainConTitleViewCell.h"
#include "features/web-news/ZROneImageNoTitleInfoListTableViewCell.h"
#include "platform/ImageView.h"
#include "platform/LayerStyle.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// The exact frame is kept as a property on the widget, because QWidget geometry holds whole pixels
// and the layout computes with fractions.
const char* const NewsFrameProperty = "newsFrame";
const QColor NewsGreyText(131, 131, 131);
const QColor NewsPictureColor(212, 224, 233);

} // namespace

ZRInfoListTableViewCell::ZRInfoListTableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setShowsSeparator(false);
    m_titleLabel = setLabelOfBgColor(Qt::transparent, Qt::black, newsTitleFont());
    m_subtitleLabel = setLabelOfBgColor(Qt::transparent, NewsGreyText, newsSubtitleFont());
    // Both texts may run over several lines, so they wrap and start at the top instead of being
    // centred in their frame.
    for (QLabel* label : {m_titleLabel, m_subtitleLabel}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_originLabel = setLabelOfBgColor(Qt::transparent, NewsGreyText, platform::systemFont(12));
    // The label is hidden here, but layoutInfoCellSubviews still gives it a frame, and the tags,
    // the view count and the pictures are placed from that frame.
    m_originLabel->hide();
    m_isTopImageView =
        new platform::ImageView(GWImageService::imageNamed(QStringLiteral("News_ISTopImage")), contentView());
    m_visitCountLabel = setLabelOfBgColor(Qt::transparent, NewsGreyText, platform::systemFont(12));
    m_lineImageView = new platform::ImageView(contentView());
    platform::ViewColors::setBackgroundColor(m_lineImageView, NewsPictureColor);
    for (QWidget* view : {static_cast<QWidget*>(m_isTopImageView), static_cast<QWidget*>(m_lineImageView)}) {
        view->setGeometry(0, 0, 0, 0);
        view->show();
    }
}

ZRInfoListTableViewCell::~ZRInfoListTableViewCell() = default;

// ------------------------------------------------------------------------------- the factory

const QMetaObject* ZRInfoListTableViewCell::cellClassWithType(int type)
{
    // The same type numbers are listed in cellWithType and cellHeightWithData. A new type has to
    // be added to all three, or its rows come out blank or with no height.
    switch (type) {
    case 1: return &ZRMainConTileOneImageViewCell::staticMetaObject;
    case 2: return &ZRMainConTitleThreeImageViewCell::staticMetaObject;
    case 3: return &ZRMainConTitleViewCell::staticMetaObject;
    case 4: return &ZRMainConTitleTwoImageViewCell::staticMetaObject;
    case 5: return &ZRMainConRightOneImageViewCell::staticMetaObject;
    case 999: return &ZROneImageNoTitleInfoListTableViewCell::staticMetaObject;
    default: return nullptr;
    }
}

ZRInfoListTableViewCell* ZRInfoListTableViewCell::cellWithType(int type, const QString& reuseIdentifier)
{
    switch (type) {
    case 1: return new ZRMainConTileOneImageViewCell(Style::Default, reuseIdentifier);
    case 2: return new ZRMainConTitleThreeImageViewCell(Style::Default, reuseIdentifier);
    case 3: return new ZRMainConTitleViewCell(Style::Default, reuseIdentifier);
    case 4: return new ZRMainConTitleTwoImageViewCell(Style::Default, reuseIdentifier);
    case 5: return new ZRMainConRightOneImageViewCell(Style::Default, reuseIdentifier);
    case 999: return new ZROneImageNoTitleInfoListTableViewCell(Style::Default, reuseIdentifier);
    default: return nullptr;
    }
}

ZRInfoListTableViewCell* ZRInfoListTableViewCell::cellWithType(int type)
{
    return cellWithType(type, QString::number(type));
}

QString ZRInfoListTableViewCell::reuseIdentifierWithType(int type)
{
    // The type is part of the identifier, for example "cell5", so rowForItem reuses a row only for
    // items of the same layout.
    return QStringLiteral("cell%1").arg(type);
}

int ZRInfoListTableViewCell::displayTypeOf(const ZRNewsInfo& item)
{
    // An item without a display part has type 0, which no layout uses: it gets a height of 0 and a
    // plain row.
    return item.newsInfoDetail ? item.newsInfoDetail->type : 0;
}

double ZRInfoListTableViewCell::cellHeightWithData(const ZRNewsInfo& item)
{
    switch (displayTypeOf(item)) {
    case 1: return ZRMainConTileOneImageViewCell::cellHeightWithData(item);
    case 2: return ZRMainConTitleThreeImageViewCell::cellHeightWithData(item);
    case 3: return ZRMainConTitleViewCell::cellHeightWithData(item);
    case 4: return ZRMainConTitleTwoImageViewCell::cellHeightWithData(item);
    case 5: return ZRMainConRightOneImageViewCell::cellHeightWithData(item);
    case 999: return ZROneImageNoTitleInfoListTableViewCell::cellHeightWithData(item);
    default: return 0;
    }
}

platform::TableViewCell* ZRInfoListTableViewCell::rowForItem(platform::TableView* tableView,
                                                             const std::shared_ptr<ZRNewsInfo>& item)
{
    const int type = displayTypeOf(*item);
    const QString identifier = reuseIdentifierWithType(type);
    platform::TableViewCell* row = tableView->dequeueReusableCellWithIdentifier(identifier);
    if (!row)
        row = cellWithType(type, identifier);
    // A type without a layout still needs a row, since the table counts one for each item. The
    // plain cell stands in and, not being a news cell, is skipped by the cast below.
    if (!row) {
        row = new platform::TableViewCell(Style::Default, identifier);
        row->setShowsSeparator(false);
        row->setSelectionStyle(SelectionStyle::None);
    }
    if (auto* news = qobject_cast<ZRInfoListTableViewCell*>(row))
        news->configureCellWithData(item);
    return row;
}

// ---------------------------------------------------------------------------- sizes and fonts

double ZRInfoListTableViewCell::screenWidth()
{
    return platform::Screen::mainScreen().width();
}

double ZRInfoListTableViewCell::contentWidth()
{
    // The 28 is the margin of 14 on the left and on the right.
    return screenWidth() - 28;
}

double ZRInfoListTableViewCell::designFraction(double n)
{
    // Scales a length to the screen. On a 320 wide screen the content is 292 wide and n stays n;
    // on a 375 wide one it is 347, and 8 becomes about 9.5.
    return contentWidth() * n / 292;
}

QFont ZRInfoListTableViewCell::newsTitleFont()
{
    const double width = screenWidth();
    // The limits belong to the smaller size: a width of 320 gives 13, 375 gives 14 and 376 gives
    // 15.
    return platform::systemFont(width <= 320 ? 13 : width <= 375 ? 14 : 15);
}

QFont ZRInfoListTableViewCell::newsSubtitleFont()
{
    const double width = screenWidth();
    return platform::systemFont(width <= 320 ? 11 : width <= 375 ? 12 : 13);
}

double ZRInfoListTableViewCell::heightForTitle(const QString& text, double width, const QFont& font)
{
    // An empty text takes no space at all, not the height of one blank line.
    if (text.isEmpty())
        return 0;
    return QNStringTools::sizeWithfont(text, font, QSizeF(width, 1000)).height();
}

double ZRInfoListTableViewCell::heightForTitleAndChannels(const QString& title, const QString& subtitle, double width)
{
    // Gives the distance from the top of the row to the source line. A title 20 high and a
    // subtitle 15 high give 14 + 20 + 2 + 15 + 7 = 58; without the subtitle it is 41.
    double height = 14 + heightForTitle(title, width, newsTitleFont());
    if (!subtitle.isEmpty())
        height += 2 + heightForTitle(subtitle, width, platform::systemFont(12));
    return height + 7;
}

double ZRInfoListTableViewCell::widthOfText(const QString& text)
{
    return text.isEmpty() ? 0 : QNStringTools::sizeWithBigSmall(text, 12).width();
}

// ------------------------------------------------------------------------------------ frames

QRectF ZRInfoListTableViewCell::frameOf(const QWidget* view)
{
    // Returns the exact frame last given to setFrame, not the widget's rounded geometry. A view
    // that was never placed gives an empty rectangle at 0, 0.
    return view ? view->property(NewsFrameProperty).toRectF() : QRectF();
}

void ZRInfoListTableViewCell::setFrame(QWidget* view, const QRectF& frame)
{
    view->setProperty(NewsFrameProperty, frame);
    // The edges are rounded, not the size, so views that touch in the layout share a pixel edge. A
    // left of 14.4 and a width of 10.2 end at 24.6 and become 14 to 25, which is 11 pixels wide.
    int left = int(std::lround(frame.left()));
    int top = int(std::lround(frame.top()));
    const int right = int(std::lround(frame.right()));
    const int bottom = int(std::lround(frame.bottom()));
    // A thin line keeps the one pixel that ends where it ends.
    if (frame.width() > 0 && right == left)
        --left;
    if (frame.height() > 0 && bottom == top)
        --top;
    view->setGeometry(left, top, right - left, bottom - top);
}

double ZRInfoListTableViewCell::bottomOf(const QWidget* view)
{
    return frameOf(view).bottom();
}

double ZRInfoListTableViewCell::rightOf(const QWidget* view)
{
    return frameOf(view).right();
}

// ------------------------------------------------------------------------------------ filling

QString ZRInfoListTableViewCell::imageURLAtIndex(int index) const
{
    if (!m_voInfo || !m_voInfo->newsInfoDetail)
        return {};
    return m_voInfo->newsInfoDetail->imageURLAtIndex(index);
}

void ZRInfoListTableViewCell::configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item)
{
    m_voInfo = item;
    // A null item is shown as an empty one, so a reused row loses its old texts and tags. The
    // object must live to the end of the method because news may refer to it.
    const ZRNewsInfo empty;
    const ZRNewsInfo& news = item ? *item : empty;
    m_titleLabel->setText(news.newsInfoDetail ? news.newsInfoDetail->title : QString());
    m_subtitleLabel->setText(news.subtitle);
    m_originLabel->setText(news.source_name);
    // An item without a view count shows none.
    const bool counted = news.click_count.isValid() && !news.click_count.isNull();
    m_visitCountLabel->setText(counted ? QStringLiteral("浏览量：%1").arg(news.click_count.toString()) : QString());

    // A reused row still holds the tags of its previous item. The labels are deleted and the list
    // cleared together, so that no pointer to a deleted label is left for the layout.
    for (QLabel* label : std::as_const(m_tagLabelArray))
        delete label;
    m_tagLabelArray.clear();
    const int tags = news.newsInfoDetail ? news.newsInfoDetail->tagsCount() : 0;
    for (int i = 0; i < tags; ++i) {
        // A new tag label has an empty frame, so the layout has to run after the row is configured
        // for the tags to be seen.
        QLabel* tag = setLabelOfBgColor(Qt::transparent, Qt::white, platform::systemFont(12));
        platform::LayerStyle style;
        style.cornerRadius = 2;
        style.backgroundColor = QColor(249, 112, 112);
        style.textColor = Qt::white;
        tag->setStyleSheet(style.styleSheet(QStringLiteral("QLabel")));
        tag->setText(news.newsInfoDetail->tagsAtIndex(i));
        m_tagLabelArray.append(tag);
    }
}

void ZRInfoListTableViewCell::layoutInfoCellSubviews()
{
    const double W = contentWidth();
    // Without a subtitle its label gets an empty frame at the title's bottom, so the views placed
    // from bottomOf(m_subtitleLabel) need no special case.
    const QString subtitle = m_voInfo ? m_voInfo->subtitle : QString();
    setFrame(m_titleLabel, QRectF(14, 14, W, heightForTitle(m_titleLabel->text(), W, newsTitleFont())));
    if (!subtitle.isEmpty())
        setFrame(m_subtitleLabel,
                 QRectF(14, bottomOf(m_titleLabel) + 2, W, heightForTitle(subtitle, W, platform::systemFont(12))));
    else
        setFrame(m_subtitleLabel, QRectF(14, bottomOf(m_titleLabel), 0, 0));

    const bool onTop = m_voInfo && m_voInfo->is_top.toInt() == 1;
    // The mark's right edge is where the source begins: 24 with the mark and 14 without it, since
    // the empty frame keeps its left at 14.
    setFrame(m_isTopImageView, onTop ? QRectF(14, bottomOf(m_subtitleLabel) + 8, 10, 10) : QRectF(14, 0, 0, 0));
    // The source line is 12 high even without a source.
    setFrame(m_originLabel,
             QRectF(rightOf(m_isTopImageView), bottomOf(m_subtitleLabel) + 7, widthOfText(m_originLabel->text()), 12));

    // With no mark and a source 40 wide, the first tag starts at 14 + 40 + 15 = 69. If that tag is
    // 30 wide, the next starts at 69 + 30 + 8 = 107.
    double x = rightOf(m_originLabel) + 15;
    for (QLabel* tag : std::as_const(m_tagLabelArray)) {
        setFrame(tag, QRectF(x, frameOf(m_originLabel).top(), widthOfText(tag->text()), 12));
        x = rightOf(tag) + 8;
    }
    const double countWidth = widthOfText(m_visitCountLabel->text());
    // Aligned to the right margin: on a 320 wide screen a count 60 wide starts at 246 and ends at
    // 306.
    setFrame(m_visitCountLabel, QRectF(screenWidth() - 14 - countWidth, frameOf(m_originLabel).top(), countWidth, 12));
}

void ZRInfoListTableViewCell::loadPictures(const QList<platform::ImageView*>& views)
{
    // The place in the list is the picture's index in the item. The views should have their frames
    // by now, because the placeholder is drawn at the view's size.
    for (int i = 0; i < views.size(); ++i)
        setImageInImageView(views[i], imageURLAtIndex(i));
}

void ZRInfoListTableViewCell::placePicturesUnderText(const QList<platform::ImageView*>& views, const QSizeF& size)
{
    double x = 14;
    // Needs the source line's frame, so layoutInfoCellSubviews has to run first. The pictures
    // share one top and one size, with a scaled gap of 8 between them.
    const double top = bottomOf(m_originLabel) + 8;
    for (platform::ImageView* view : views) {
        setFrame(view, QRectF(QPointF(x, top), size));
        x = rightOf(view) + designFraction(8);
    }
    // As the pictures are equally high, the first one stands for the whole line of them. The
    // closing line ends 14 below them, or 14 below the source line when there are none.
    const double above = views.isEmpty() ? bottomOf(m_originLabel) : bottomOf(views.first());
    setFrame(m_lineImageView, QRectF(14, above + 14 - 0.5, contentWidth(), 0.5));
}

double ZRInfoListTableViewCell::heightWithPicturesUnderText(const ZRNewsInfo& item, double pictureHeight)
{
    const QString title = item.newsInfoDetail ? item.newsInfoDetail->title : QString();
    const double sourceLine = item.is_top.toInt() == 1 || !item.source_name.isEmpty() ? 12 : 0;
    // The gap of 8 above the pictures goes away with them. Text of 41, a source line of 12 and
    // pictures 80 high give 41 + 12 + 88 + 14 = 155, which is where the closing line ends.
    const double pictures = pictureHeight > 0 ? pictureHeight + 8 : 0;
    return heightForTitleAndChannels(title, item.subtitle, contentWidth()) + sourceLine + pictures + 14;
}

QLabel* ZRInfoListTableViewCell::setLabelOfBgColor(const QColor& backgroundColor, const QColor& textColor,
                                                   const QFont& font)
{
    auto* label = new QLabel(contentView());
    // News texts are shown as they are; QLabel would otherwise detect and render markup in them.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setFont(font);
    platform::ViewColors::setBackgroundColor(label, backgroundColor);
    platform::ViewColors::setTextColor(label, textColor);
    label->setGeometry(0, 0, 0, 0);
    label->show();
    return label;
}

platform::ImageView* ZRInfoListTableViewCell::createImageViewWithFrame(const QRectF& frame)
{
    auto* view = new platform::ImageView(contentView());
    // Fills the frame and keeps the picture's proportions, so parts of it may be cut off.
    view->setContentMode(platform::ImageView::ContentMode::AspectFill);
    setFrame(view, frame);
    view->show();
    return view;
}

void ZRInfoListTableViewCell::setImageInImageView(platform::ImageView* view, const QString& url,
                                                  ImageCompletion completion)
{
    // A reused row may still be loading the picture of its previous item, so that load is
    // cancelled before the new one starts.
    view->cancelCurrentImageLoad();
    // Drawn at the view's present size, so the frame has to be set before this call.
    const QImage placeholder = PubFunction::createImageWithSize(
        view->size(), NewsPictureColor, GWImageService::imageNamed(QStringLiteral("News_DefaultImage")));
    // The completion runs only when a picture has arrived; after a failed load it is not called.
    // It may also be empty, which the callback checks.
    view->setImageWithURL(QUrl(url), placeholder, platform::ImageLoader::NoOptions,
                          [completion = std::move(completion)](const QImage& image, const platform::Error&,
                                                               platform::ImageLoader::CacheType, const QUrl&) {
                              if (!image.isNull() && completion)
                                  completion(image);
                          });
}

void ZRInfoListTableViewCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is painted first and the selection over it at 80 percent opacity (204 of
    // 255). Child widgets are drawn after their parent, so texts and pictures stay on top of both.
    painter.fillRect(rect(), QColor(241, 245, 249));
    if (isSelected())
        painter.fillRect(rect(), QColor(218, 218, 218, 204));
}
