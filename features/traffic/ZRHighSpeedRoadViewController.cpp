#include "features/traffic/ZRHighSpeedRoadViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRHighSpeedRoadViewController)

ZRHighSpeedRoadViewController::ZRHighSpeedRoadViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

void ZRHighSpeedRoadViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    const QSize screen = platform::Screen::mainScreen().size();
    const int bar = 64;
    platform::ObjectRegistry& registry = platform::ObjectRegistry::shared();
    const QString className = registry.contains(QStringLiteral("ZRColumnInfoListView"))
        ? QStringLiteral("ZRColumnInfoListView")
        : QStringLiteral("ZRHighSpeedRoadNewsListView");
    m_newsInfoListView = registry.create<QWidget>(className);
    if (!m_newsInfoListView)
        return;
    m_newsInfoListView->setParent(view());
    m_newsInfoListView->setGeometry(0, bar, screen.width(), screen.height() - bar);
    m_newsInfoListView->show();
    m_govChannelInfo = {{QStringLiteral("id"), ChannelId}, {QStringLiteral("name"), QStringLiteral("高速路况")}};
    QMetaObject::invokeMethod(m_newsInfoListView, "requestNewsWithChannelInfo", Q_ARG(QVariant, m_govChannelInfo));
}
