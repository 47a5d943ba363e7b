#pragma once

#include "platform/TableViewCell.h"
#include "services/platformserver/ZRNewsInfo.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;

namespace platform {
class ImageView;
class TableView;
} // namespace platform

// The news row: the text block of an item (title, subtitle, the top marker, tags on the source
// line, the view count) over the row background, and the factory that maps an item's display
// type to its row class, makes rows and computes their heights. Sizes follow the screen width:
// W is the width less a margin of 14 on each side, and picture sizes are fractions of W from a
// 292-point design. Frames are kept in points (frameOf()) and placed on whole pixels.
class ZRInfoListTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    using ImageCompletion = std::function<void(const QImage& image)>;

    explicit ZRInfoListTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {},
                                     QWidget* parent = nullptr);
    ~ZRInfoListTableViewCell() override;

    // --- the factory
    // The row class of a display type (1 to 5 and 999), nullptr for any other.
    static const QMetaObject* cellClassWithType(int type);
    // A new row of the type's class, nullptr for a type without one.
    static ZRInfoListTableViewCell* cellWithType(int type, const QString& reuseIdentifier);
    static ZRInfoListTableViewCell* cellWithType(int type);
    // "cell%d" with the type: the reuse identifier of the lists.
    static QString reuseIdentifierWithType(int type);
    // The display type of an item (0 without a display part).
    static int displayTypeOf(const ZRNewsInfo& item);
    // The height of the item's row by its display type's rule; 0 for a type without a class.
    static double cellHeightWithData(const ZRNewsInfo& item);
    // The row of an item in a table, filled with it: a waiting row of its "cell%d" identifier,
    // else a new one of its type's class. A type without a class gets an empty row (its height
    // is 0), since the table needs a row for every item it counts.
    static platform::TableViewCell* rowForItem(platform::TableView* tableView, const std::shared_ptr<ZRNewsInfo>& item);

    // --- sizes and fonts
    static double screenWidth();
    // The screen width less 28.
    static double contentWidth();
    // W · n / 292.
    static double designFraction(double n);
    static QFont newsTitleFont();
    static QFont newsSubtitleFont();
    static double heightForTitle(const QString& text, double width, const QFont& font);
    // 14 + the title's height + (2 + the subtitle's, when there is one) + 7.
    static double heightForTitleAndChannels(const QString& title, const QString& subtitle, double width);
    // The one-line width of a text in the system font of 12 points.
    static double widthOfText(const QString& text);

    // A view's frame in points as last placed by a row (empty when never placed).
    static QRectF frameOf(const QWidget* view);

    // --- filling
    // Fills the text block; the picture rows also load their pictures and lay themselves out.
    virtual void configureCellWithData(const std::shared_ptr<ZRNewsInfo>& item);
    // Places the text block; the picture rows then place their own views.
    virtual void layoutInfoCellSubviews();

    std::shared_ptr<ZRNewsInfo> voInfo() const { return m_voInfo; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* subtitleLabel() const { return m_subtitleLabel; }
    QLabel* originLabel() const { return m_originLabel; }
    QList<QLabel*> tagLabelArray() const { return m_tagLabelArray; }
    platform::ImageView* isTopImageView() const { return m_isTopImageView; }
    QLabel* visitCountLabel() const { return m_visitCountLabel; }
    platform::ImageView* lineImageView() const { return m_lineImageView; }
    // A declared slot that no row fills.
    QLabel* betweenTimeLabel() const { return m_betweenTimeLabel; }

protected:
    void setVoInfo(const std::shared_ptr<ZRNewsInfo>& item) { m_voInfo = item; }
    // A plain-text label of that look in the content view.
    QLabel* setLabelOfBgColor(const QColor& backgroundColor, const QColor& textColor, const QFont& font);
    // A picture view (aspect fill, clipped) of that frame in the content view.
    platform::ImageView* createImageViewWithFrame(const QRectF& frame);
    // Cancels the view's running download, shows the placeholder (the view's size filled with
    // the news picture colour, "News_DefaultImage" centred) and loads the address; the
    // completion runs only when a picture arrived.
    static void setImageInImageView(platform::ImageView* view, const QString& url, ImageCompletion completion = {});
    // Places a view at a frame in points (edges rounded so that neighbours meet).
    static void setFrame(QWidget* view, const QRectF& frame);
    // The bottom edge of a placed view, in points.
    static double bottomOf(const QWidget* view);
    static double rightOf(const QWidget* view);
    // Types 1 to 4: loads picture address i into view i.
    void loadPictures(const QList<platform::ImageView*>& views);
    // Types 1 to 4: the pictures side by side 8 points under the source line, W·8/292 apart, and
    // the separator 14 points under the first picture (under the source line without pictures).
    void placePicturesUnderText(const QList<platform::ImageView*>& views, const QSizeF& size);
    // Types 1 to 4: the text block, the source line when the item is on top or has a source,
    // the pictures' height with the gap above them, and 14.
    static double heightWithPicturesUnderText(const ZRNewsInfo& item, double pictureHeight);
    // The item's picture address n, or a null text.
    QString imageURLAtIndex(int index) const;

    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_titleLabel = nullptr;
    QLabel* m_subtitleLabel = nullptr;
    QLabel* m_originLabel = nullptr;
    QList<QLabel*> m_tagLabelArray;
    platform::ImageView* m_isTopImageView = nullptr;
    QLabel* m_visitCountLabel = nullptr;
    platform::ImageView* m_lineImageView = nullptr;
    QLabel* m_betweenTimeLabel = nullptr;
    std::shared_ptr<ZRNewsInfo> m_voInfo;
};
