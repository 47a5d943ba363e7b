/*
 * Makes one list page per column and answers a page view controller's questions about the
 * neighbours of a page. Columns and pages are kept in two lists of the same order, so an index
 * found by column in the one picks the page in the other.
 */
#include "features/community/QNCommunityModelController.h"

#include "features/community/QNCommunityDataController.h"

QNCommunityModelController::QNCommunityModelController(const QList<QNColumn>& columns, QObject* parent)
    : QObject(parent)
    , m_pageData(columns)
{
    for (const QNColumn& column : columns) {
        auto* page = new QNCommunityDataController;
        page->setDataObject(QVariant::fromValue(column));
        // The parent owns the page; the list holds only guarded pointers.
        page->setParent(this);
        m_pageDataVC.append(page);
    }
}

QNCommunityModelController::~QNCommunityModelController() = default;

QList<QNCommunityDataController*> QNCommunityModelController::pageDataVC() const
{
    QList<QNCommunityDataController*> pages;
    // A page destroyed elsewhere stays as a null entry, so positions still match the columns.
    for (const QPointer<QNCommunityDataController>& page : m_pageDataVC)
        pages.append(page);
    return pages;
}

QNCommunityDataController* QNCommunityModelController::viewControllerAtIndex(int index) const
{
    if (m_pageData.isEmpty() || index < 0 || index >= m_pageDataVC.size())
        return nullptr;
    return m_pageDataVC.at(index);
}

int QNCommunityModelController::indexOfViewController(const platform::ViewController* viewController) const
{
    const auto* page = qobject_cast<const QNCommunityDataController*>(viewController);
    // Found by comparing columns, so equal columns both give the index of the first.
    return page ? int(m_pageData.indexOf(page->dataObject().value<QNColumn>())) : -1;
}

platform::ViewController* QNCommunityModelController::viewControllerBeforeViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    const int index = indexOfViewController(viewController);
    // Covers the first page (0) and an unknown one (-1) alike.
    return index <= 0 ? nullptr : viewControllerAtIndex(index - 1);
}

platform::ViewController* QNCommunityModelController::viewControllerAfterViewController(
    platform::PageViewController*, platform::ViewController* viewController)
{
    const int index = indexOfViewController(viewController);
    // Without the check an unknown page, at -1, would get page 0 as its successor. After the last
    // page the range check in viewControllerAtIndex gives nullptr.
    return index < 0 ? nullptr : viewControllerAtIndex(index + 1);
}
