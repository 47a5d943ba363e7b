/*
 * Builds the about page once, when the view loads, as a column of centred lines and buttons at
 * fixed heights. The version and system texts come from the app configuration at that moment. The
 * site's address is read from the shared app data only when the site line is tapped, so the value
 * current at the tap is the one opened.
 */
#include "features/web-news/ZRQuenlowenAboutViewController.h"

#include "base/ZRAppConfig.h"
#include "features/web-news/VRTWebViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenAboutViewController)

ZRQuenlowenAboutViewController::ZRQuenlowenAboutViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRQuenlowenAboutViewController::~ZRQuenlowenAboutViewController() = default;

void ZRQuenlowenAboutViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于"));
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    const int left = 20;
    // Leaves 20 points free on either side: a screen 375 wide gives a width of 335.
    const int width = platform::Screen::mainScreen().width() - 2 * left;
    const ZRAppConfig& config = ZRAppConfig::shareInstance();

    m_versionLabel = new QLabel(QStringLiteral("版本: %1").arg(config.versionCode()), view());
    m_versionLabel->setGeometry(left, 200, width, 24);
    m_versionLabel->setAlignment(Qt::AlignCenter);
    m_environmentLabel = new QLabel(QStringLiteral("适用环境: iOS %1以上").arg(config.deploymentTarget()), view());
    m_environmentLabel->setGeometry(left, 228, width, 24);
    m_environmentLabel->setAlignment(Qt::AlignCenter);
    m_urlLabel = new QLabel(QStringLiteral("官方网站"), view());
    m_urlLabel->setGeometry(left, 262, width, 24);
    m_urlLabel->setAlignment(Qt::AlignCenter);

    // Covers exactly the rectangle of m_urlLabel and is created after it, so it lies on top and
    // takes the taps while the label supplies the text. Move both together.
    m_officeWebURLButton = new platform::Button(view());
    m_officeWebURLButton->setGeometry(left, 262, width, 24);
    connect(m_officeWebURLButton, &QAbstractButton::clicked, this,
            &ZRQuenlowenAboutViewController::officeWebURLButtonTouched);
    m_checkUpdateButton = new platform::Button(view());
    m_checkUpdateButton->setTitle(QStringLiteral("检查更新"));
    m_checkUpdateButton->setTitleColor(Qt::white);
    m_checkUpdateButton->setBackgroundColor(QColor(252, 113, 36));
    m_checkUpdateButton->setCornerRadius(3);
    m_checkUpdateButton->setGeometry(left, 300, width, 40);
}

void ZRQuenlowenAboutViewController::officeWebURLButtonTouched()
{
    // Checked before the page is created: the page gets no parent, so without a navigation
    // controller to take it nothing would ever delete it.
    if (!navigationController())
        return;
    auto* page = new VRTWebViewController(ZRAppData::shareInstance().relevantParamInfo.menuShareURL, QString());
    navigationController()->pushViewController(page, true);
}
