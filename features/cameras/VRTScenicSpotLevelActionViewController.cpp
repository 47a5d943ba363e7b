/*
 * Shows the list page for one star rank: once the base page has loaded, it builds the list below
 * the bars and hands over the request that fetches the first sceneries of that rank.
 */
#include "features/cameras/VRTScenicSpotLevelActionViewController.h"

VRTScenicSpotLevelActionViewController::VRTScenicSpotLevelActionViewController(int starRankType, QObject* parent)
    : VRTSceneryActionListViewController(parent)
    , m_starRankType(starRankType)
{
}

void VRTScenicSpotLevelActionViewController::viewDidLoad()
{
    VRTSceneryActionListViewController::viewDidLoad();
    const QRect content = contentFrameBelowBars();
    buildPage(QStringLiteral("%1A级景区").arg(m_starRankType),
              QRect(0, content.top(), content.width(), content.height()));
    // Copied into a local so that the request lambda holds the number itself and keeps no pointer
    // to this controller.
    const int level = m_starRankType;
    loadFirst(
        [level](LumoraSceneNetworkEngine::SuccessHandler onSuccess, LumoraSceneNetworkEngine::ErrorHandler onError) {
            VRTInterfaceArgumentsStarRankScenes arguments;
            arguments.typeCode = TypeCode;
            arguments.starRankType = level;
            LumoraSceneNetworkEngine::shareInstance().starRankScenesWithArguments(arguments, std::move(onSuccess),
                                                                                  std::move(onError));
        },
        false);
}
