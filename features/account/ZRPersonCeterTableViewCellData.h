#pragma once

#include <QString>
#include <optional>

// One row of the user's own list pages (person centres, person information, settings): what the
// cell shows and, for the city person centre, what selecting it opens and whether that needs a
// logged-in user. A field the initializer does not name stays absent (false for isNeedLogined);
// an absent subtitle means the row has no right-hand text, unlike an empty one. Rows are not
// changed once built.
class ZRPersonCeterTableViewCellData {
public:
    explicit ZRPersonCeterTableViewCellData(const QString& title);
    ZRPersonCeterTableViewCellData(const QString& title, const std::optional<QString>& subTitle);
    // The portrait row.
    static ZRPersonCeterTableViewCellData initWithTitleImageURLString(const QString& title,
                                                                      const std::optional<QString>& imageURLString);
    // The product-line person centre's rows.
    static ZRPersonCeterTableViewCellData initWithImageNameTitleSubTitle(const QString& imageName, const QString& title,
                                                                         const std::optional<QString>& subTitle);
    // The city person centre's rows: the page class is a registered class name.
    static ZRPersonCeterTableViewCellData initWithImageNameTitleClassSegueIsNeedLogined(
        const QString& imageName, const QString& title, const std::optional<QString>& viewControllerClass,
        const std::optional<QString>& segue, bool isNeedLogined);

    std::optional<QString> subTitle() const { return m_subTitle; }
    std::optional<QString> imageName() const { return m_imageName; }
    std::optional<QString> imageURLString() const { return m_imageURLString; }
    std::optional<QString> viewControllerClass() const { return m_viewControllerClass; }
    bool isNeedLogined() const { return m_isNeedLogined; }
    std::optional<QString> segue() const { return m_segue; }
    QString title() const { return m_title; }

    // What the cells read.
    QString commonInfoTitle() const { return m_title; }
    std::optional<QString> commonInfoSubTitle() const { return m_subTitle; }
    std::optional<QString> commonInfoImageName() const { return m_imageName; }
    std::optional<QString> commonInfoImageURLString() const { return m_imageURLString; }

    bool operator==(const ZRPersonCeterTableViewCellData&) const = default;

private:
    std::optional<QString> m_subTitle;
    std::optional<QString> m_imageName;
    std::optional<QString> m_imageURLString;
    std::optional<QString> m_viewControllerClass;
    bool m_isNeedLogined = false;
    std::optional<QString> m_segue;
    QString m_title;
};
