/*
 * Puts a search bar above the scenery list of its base class and feeds that list with keyword
 * searches. Each search is wrapped by searchRequest as a function that the base class runs with
 * its own handlers, so result handling stays there. The first search uses the keyword given at
 * construction, later ones the text from the bar.
 */
#include "features/cameras/VRTKeySearchSceneryViewController.h"

#include "base/VRTSearchTextFieldAndButtonView.h"
#include "platform/TextField.h"

VRTKeySearchSceneryViewController::VRTKeySearchSceneryViewController(const QString& searchKeyword, QObject* parent)
    : VRTSceneryActionListViewController(parent)
    , m_searchKeyword(searchKeyword)
{
}

void VRTKeySearchSceneryViewController::viewDidLoad()
{
    VRTSceneryActionListViewController::viewDidLoad();
    const QRect content = contentFrameBelowBars();
    const int barHeight = VRTSearchTextFieldAndButtonView::Height;
    // The list starts below the bar's height, leaving the top of the content area free for the bar
    // added next.
    buildPage(QStringLiteral("搜索"),
              QRect(0, content.top() + barHeight, content.width(), std::max(0, content.height() - barHeight)));

    m_searchTextFieldAndButtonView = new VRTSearchTextFieldAndButtonView(view());
    m_searchTextFieldAndButtonView->setGeometry(0, content.top(), content.width(), barHeight);
    m_searchTextFieldAndButtonView->setDelegate(this);
    m_searchTextFieldAndButtonView->searchField()->setPlaceholderText(m_searchKeyword);
    m_searchTextFieldAndButtonView->show();

    loadFirst(searchRequest(m_searchKeyword), true);
}

void VRTKeySearchSceneryViewController::searchButtonTouched(QWidget* sender, const QString& searchContent)
{
    Q_UNUSED(sender);
    // m_searchKeyword is left alone, so the placeholder keeps showing the first keyword.
    reload(searchRequest(searchContent));
}

VRTSceneryActionListViewController::Request VRTKeySearchSceneryViewController::searchRequest(const QString& keyword)
{
    return
        [keyword](LumoraSceneNetworkEngine::SuccessHandler onSuccess, LumoraSceneNetworkEngine::ErrorHandler onError) {
            VRTInterfaceArgumentsSearchScenesByKeyword arguments;
            arguments.keyword = keyword;
            LumoraSceneNetworkEngine::shareInstance().searchScenesByKeywordWithArguments(
                arguments, std::move(onSuccess), std::move(onError));
        };
}
