/*
 * Builds and lays out the header and list of a person centre page, leaving rows, texts and login
 * handling to the subclass. decorate creates the views and must run before showHeaderLoggedIn or
 * loadHeadProtrait, which use them unchecked. While the page is visible the navigation
 * controller's bar is hidden and the page's own bar lies over the header; the shared bar returns
 * when the page disappears. Login and registration pages opened by segue receive a handler that
 * pops them once a user is logged in.
 */
#include "features/account/ZRPersonCenterViewController.h"

#include "base/GWImageService.h"
#include "features/account/ZRLoginViewController.h"
#include "features/account/ZRRegisterViewController.h"
#include "features/account/ZRSimpleRegisterViewController.h"
#include "platform/LayerStyle.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Storyboard.h"
#include "platform/StoryboardSegue.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"

namespace ZRPersonCenterLayout {

// Also the top of the list in decorate, so header and list divide the screen without overlapping.
constexpr int HeaderHeight = 220;
constexpr int PortraitSide = 70;

platform::OutlinedLabel* outlinedLabel(QWidget* parent, int pixelSize)
{
    auto* label = new platform::OutlinedLabel(parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    platform::ViewColors::setTextColor(label, Qt::white);
    label->setShadowColor(Qt::black);
    label->setShadowOffset(QPointF(1, 0.5));
    label->setShadowBlur(0.7);
    return label;
}

platform::Button* borderedButton(QWidget* parent, const QString& title)
{
    auto* button = new platform::Button(parent);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setCornerRadius(2);
    button->setBorder(1, Qt::white); // the button draws its own frame; a style sheet never reaches it
    return button;
}

} // namespace ZRPersonCenterLayout

ZRPersonCenterViewController::ZRPersonCenterViewController(const QString& registerSegue,
                                                           const QString& settingStoryboard, const QColor& barTintColor,
                                                           QObject* parent)
    : GWAppBaseViewController(parent)
    , m_registerSegue(registerSegue)
    , m_settingStoryboard(settingStoryboard)
    , m_barTintColor(barTintColor)
{
}

ZRPersonCenterViewController::~ZRPersonCenterViewController() = default;

void ZRPersonCenterViewController::decorate()
{
    using namespace ZRPersonCenterLayout;
    const int width = platform::Screen::mainScreen().width();
    m_headerView = new QWidget(view());
    m_headerView->setGeometry(0, 0, width, HeaderHeight);
    m_headerView->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(m_headerView, QColor(252, 113, 36));
    auto* background = new platform::ImageView(
        GWImageService::imageNamed(QStringLiteral("PersonCenter_HeaderBackground")), m_headerView);
    background->setContentMode(platform::ImageView::ContentMode::AspectFill);
    background->setGeometry(m_headerView->rect());

    // The page's own bar: transparent, over the header.
    m_customNavigationBar = new QWidget(m_headerView);
    m_customNavigationBar->setGeometry(0, platform::Screen::statusBarHeight, width,
                                       platform::Screen::navigationBarHeight);
    // Takes the title as it stands now, so a subclass sets it before calling decorate.
    m_barTitle = new QLabel(title(), m_customNavigationBar);
    m_barTitle->setAlignment(Qt::AlignCenter);
    m_barTitle->setGeometry(m_customNavigationBar->rect());
    QFont titleFont = m_barTitle->font();
    titleFont.setPixelSize(17);
    titleFont.setBold(true);
    m_barTitle->setFont(titleFont);
    m_settingButton = new platform::Button(m_customNavigationBar);
    m_settingButton->setImage(GWImageService::imageNamed(QStringLiteral("PersonCenter_Setting")));
    m_settingButton->setTitle(QStringLiteral("设置"));
    m_settingButton->setTitleColor(Qt::white);
    // Leaves 4 points free at the right edge: on a width of 375 the button runs from 321 to 371.
    m_settingButton->setGeometry(width - 54, 0, 50, platform::Screen::navigationBarHeight);
    connect(m_settingButton, &QAbstractButton::clicked, this, [this] { settingButtonSelected(); });

    // The portrait: a circle with a white 2-point ring.
    m_headProtraitFrame = new QWidget(m_headerView);
    platform::LayerStyle ring;
    // The frame is 74 wide, 70 plus 2 on each side, so a radius of 37 makes it a full circle.
    ring.cornerRadius = PortraitSide / 2 + 2;
    ring.borderWidth = 2;
    ring.borderColor = Qt::white;
    // The name lets the style sheet select this one widget; a plain QWidget rule would also match
    // its descendants.
    m_headProtraitFrame->setObjectName(QStringLiteral("headProtraitFrame"));
    m_headProtraitFrame->setStyleSheet(ring.styleSheet(QStringLiteral("QWidget#headProtraitFrame")));
    m_headProtraitImageView = new platform::ImageView(m_headProtraitFrame);
    m_headProtraitImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_headProtraitImageView->setCornerRadius(PortraitSide / 2.0);
    // Offset by the width of the ring, so the picture sits inside the border and does not cover
    // it.
    m_headProtraitImageView->setGeometry(2, 2, PortraitSide, PortraitSide);
    m_nameLabel = outlinedLabel(m_headerView, 16);

    m_loginButton = borderedButton(m_headerView, QString());
    m_registerButton = borderedButton(m_headerView, QString());
    m_loginLabel = outlinedLabel(m_headerView, 14);
    m_loginLabel->setText(QStringLiteral("登录"));
    m_registerLabel = outlinedLabel(m_headerView, 14);
    m_registerLabel->setText(QStringLiteral("注册"));
    // The captions lie exactly over the buttons and were created after them, so without this they
    // would take the clicks meant for the buttons.
    m_loginLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_registerLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_loginButton, &QAbstractButton::clicked, this,
            [this] { performSegueWithIdentifier(QStringLiteral("Login"), m_loginButton); });
    connect(m_registerButton, &QAbstractButton::clicked, this,
            [this] { performSegueWithIdentifier(m_registerSegue, m_registerButton); });

    m_personInfoListTableView = new platform::TableView(view());
    m_personInfoListTableView->setFrameShape(QFrame::NoFrame);
    m_personInfoListTableView->setGeometry(0, HeaderHeight, width,
                                           platform::Screen::mainScreen().height() - HeaderHeight);
    m_personInfoListTableView->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    // The list asks this object for its rows and reports taps to it, so the subclass supplies both
    // through its overrides.
    m_personInfoListTableView->setDataSource(this);
    m_personInfoListTableView->setDelegate(this);
    // A virtual call: a subclass override runs here before decorate has returned, when the
    // subclass's own header views may not exist yet.
    layoutHeader();
}

void ZRPersonCenterViewController::layoutHeader()
{
    using namespace ZRPersonCenterLayout;
    // Covers a layout pass that comes before decorate has made the header.
    if (!m_headerView)
        return;
    const int width = m_headerView->width();
    const int top = 64;
    // On a width of 375, (375 - 70) / 2 is 152 in whole numbers, less 2 for the ring, so the frame
    // starts at 150.
    m_headProtraitFrame->setGeometry((width - PortraitSide) / 2 - 2, top, PortraitSide + 4, PortraitSide + 4);
    m_nameLabel->setGeometry(0, top + PortraitSide + 8, width, 22);
    const int buttonTop = top + 30;
    // Measured from the middle: at width 375 the login button covers 97 to 167 and the register
    // button 207 to 277, leaving 20 on either side of the centre.
    m_loginButton->setGeometry(width / 2 - 90, buttonTop, 70, 30);
    m_registerButton->setGeometry(width / 2 + 20, buttonTop, 70, 30);
    m_loginLabel->setGeometry(m_loginButton->geometry());
    m_registerLabel->setGeometry(m_registerButton->geometry());
}

void ZRPersonCenterViewController::viewDidLayoutSubviews()
{
    GWAppBaseViewController::viewDidLayoutSubviews();
    layoutHeader();
}

void ZRPersonCenterViewController::showHeaderLoggedIn(bool loggedIn)
{
    // The two groups occupy the same area of the header, so one is shown exactly when the other is
    // hidden.
    const QList<QWidget*> loginViews = {m_loginButton.data(), m_registerButton.data(), m_loginLabel.data(),
                                        m_registerLabel.data()};
    for (QWidget* widget : loginViews)
        widget->setVisible(!loggedIn);
    m_headProtraitFrame->setVisible(loggedIn);
    m_nameLabel->setVisible(loggedIn);
}

void ZRPersonCenterViewController::loadHeadProtrait()
{
    const auto& user = ZRAppData::shareInstance().userInfo;
    m_headProtraitImageView->setImageWithURL(
        QUrl(user ? user->iconUrl : QString()),
        GWImageService::imageNamed(QStringLiteral("PersonCenter_DefaultHeadProtrait")));
}

void ZRPersonCenterViewController::requestRelevantParams(std::function<void()> failed)
{
    // The handlers do not capture this page, so they can run after it has closed; a function
    // passed in as failed must see to its own lifetime.
    ZRCivraFirstTermNetworkEngine::shareInstance().getRelevantParamWithParams(
        std::make_shared<ZRRelevantParamInterfaceParams>(),
        [](const GWInterfaceReturnResult& result) {
            // An answer without an object leaves the shared parameters as they were and does not
            // count as a failure.
            if (result.returnObject.isValid())
                ZRAppData::shareInstance().relevantParamInfo = result.returnObject.value<ZRRelevantParamInfo>();
        },
        [failed](const platform::Error&) {
            if (failed)
                failed();
        });
}

void ZRPersonCenterViewController::viewWillAppear(bool animated)
{
    GWAppBaseViewController::viewWillAppear(animated);
    if (navigationController())
        navigationController()->setNavigationBarHidden(true, animated);
    if (m_barTitle)
        platform::ViewColors::setTextColor(m_barTitle, Qt::white);
}

void ZRPersonCenterViewController::viewWillDisappear(bool animated)
{
    GWAppBaseViewController::viewWillDisappear(animated);
    if (navigationController()) {
        navigationController()->setNavigationBarHidden(false, animated);
        // The bar belongs to the navigation controller and not to this page, so the tint set here
        // stays on it for the page that follows.
        navigationController()->navigationBar()->setTintColor(m_barTintColor);
    }
    if (m_barTitle)
        platform::ViewColors::setTextColor(m_barTitle, Qt::black);
}

void ZRPersonCenterViewController::prepareForSegue(platform::StoryboardSegue& segue, QObject* sender)
{
    GWAppBaseViewController::prepareForSegue(segue, sender);
    platform::ViewController* destination = segue.destinationViewController();
    if (!destination)
        return;
    destination->setHidesBottomBarWhenPushed(true);
    const QPointer<ZRPersonCenterViewController> self(this);
    const QPointer<platform::ViewController> page(destination);
    // Pops only if a user was returned and the opened page is still on top, so a login that
    // finishes after the user has gone back does not close a different page.
    const auto popWhenLoggedIn = [self, page](const std::optional<ZRUserInfo>& user) {
        if (user && self && page && self->navigationController()
            && self->navigationController()->topViewController() == page)
            self->navigationController()->popViewControllerAnimated(true);
    };
    // The classes are tried one by one because each is given the handler through its own type;
    // another destination only gets the hidden bottom bar.
    if (auto* login = qobject_cast<ZRLoginViewController*>(destination))
        login->setCompletionHandler(popWhenLoggedIn);
    else if (auto* registration = qobject_cast<ZRRegisterViewController*>(destination))
        registration->setCompletionHandler(popWhenLoggedIn);
    else if (auto* simple = qobject_cast<ZRSimpleRegisterViewController*>(destination))
        simple->setCompletionHandler(popWhenLoggedIn);
}

void ZRPersonCenterViewController::settingButtonSelected()
{
    auto board = platform::Storyboard::storyboardWithName(m_settingStoryboard);
    platform::ViewController* page = board ? board->instantiateInitialViewController() : nullptr;
    pushViewControllerHidingBottomBar(page);
}
