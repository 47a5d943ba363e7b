#pragma once

#include "platform/CollectionViewCell.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <optional>

// The picture tile of the discovery pages and of the product-line home page's item grid. Its
// look follows its reuse identifier: a section title row, a tall tile, a short tile, or the
// product-line icon tile. Each has a title, a picture and a right and a bottom hairline.
class ZRDiscoveryCollectiionViewCell : public platform::CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString TitleCell = QStringLiteral("ZRDiscoveryCollectiionViewTitleCell");
    static inline const QString BigCell = QStringLiteral("ZRDiscoveryCollectiionViewBigCell");
    static inline const QString SmallCell = QStringLiteral("ZRDiscoveryCollectiionViewSmallCell");
    static inline const QString DorvaneCell = QStringLiteral("ZRDiscoveryCollectiionViewDorvaneCell");

    explicit ZRDiscoveryCollectiionViewCell(const QString& reuseIdentifier);

    QLabel* titleLabel() const { return m_titleLabel; }
    platform::ImageView* imageView() const { return m_imageView; }
    QWidget* rightLine() const { return m_rightLine; }
    QWidget* bottomLine() const { return m_bottomLine; }

    // Shows the data's commonInfoTitle, and the picture it names (commonInfoImageName) or else
    // the one at its address (commonInfoImageURLString, loaded without a placeholder); none
    // when it answers neither with a non-empty text.
    template <typename Data>
    void configureWithData(const Data& data)
    {
        std::optional<QString> name;
        std::optional<QString> address;
        if constexpr (requires { data.commonInfoImageName(); })
            name = data.commonInfoImageName();
        if constexpr (requires { data.commonInfoImageURLString(); })
            address = data.commonInfoImageURLString();
        configure(data.commonInfoTitle(), name.value_or(QString()), address.value_or(QString()));
    }
    void setSideLinesHidden(bool hidden);
    void setSelected(bool selected) override;
    // The colour a selected cell shows.
    void setSelectedBackgroundColor(const QColor& color) { m_selectedBackground = color; }
    void setCellBackgroundColor(const QColor& color);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void configure(const QString& title, const QString& imageName, const QString& imageURLString);
    void paintBackground();

    QPointer<QLabel> m_titleLabel;
    QPointer<platform::ImageView> m_imageView;
    QPointer<QWidget> m_rightLine;
    QPointer<QWidget> m_bottomLine;
    QColor m_background;
    QColor m_selectedBackground;
};
