/*
 * Builds the row objects that the account list pages hand to their cells. Each named initializer
 * starts from one of the two constructors, fills in its further fields on a local row and returns
 * that row by value, so callers receive a finished row.
 */
#include "features/account/ZRPersonCeterTableViewCellData.h"

ZRPersonCeterTableViewCellData::ZRPersonCeterTableViewCellData(const QString& title)
    : m_title(title)
{
}

ZRPersonCeterTableViewCellData::ZRPersonCeterTableViewCellData(const QString& title,
                                                               const std::optional<QString>& subTitle)
    : m_subTitle(subTitle)
    , m_title(title)
{
}

// Takes the same parameter types as the two-argument constructor, so the function name is what
// marks the second string as an image address and not a subtitle.
ZRPersonCeterTableViewCellData ZRPersonCeterTableViewCellData::initWithTitleImageURLString(
    const QString& title, const std::optional<QString>& imageURLString)
{
    ZRPersonCeterTableViewCellData row(title);
    row.m_imageURLString = imageURLString;
    return row;
}

ZRPersonCeterTableViewCellData ZRPersonCeterTableViewCellData::initWithImageNameTitleSubTitle(
    const QString& imageName, const QString& title, const std::optional<QString>& subTitle)
{
    ZRPersonCeterTableViewCellData row(title, subTitle);
    row.m_imageName = imageName;
    return row;
}

ZRPersonCeterTableViewCellData ZRPersonCeterTableViewCellData::initWithImageNameTitleClassSegueIsNeedLogined(
    const QString& imageName, const QString& title, const std::optional<QString>& viewControllerClass,
    const std::optional<QString>& segue, bool isNeedLogined)
{
    // Uses the title-only constructor, which leaves the subtitle absent, so these rows have no
    // right-hand text.
    ZRPersonCeterTableViewCellData row(title);
    row.m_imageName = imageName;
    row.m_viewControllerClass = viewControllerClass;
    row.m_segue = segue;
    row.m_isNeedLogined = isNeedLogined;
    return row;
}
