/*
 * Builds the login form, checks and sends what was typed, and applies the answer to the
 * application. formToSend raises m_loginInFlight when it returns values, so these must go on to
 * sendLogin, whose answers call loginEnded. An action number taken from ZRAppData tells whether an
 * answer still counts or a later login or logout has overtaken it. A successful answer is applied
 * even if the page is gone; only the steps that need the page are left out.
 */
#include "features/account/ZRLoginViewController.h"

#include "base/GWImageService.h"
#include "features/account/ZRAccountForm.h"
#include "features/account/ZRCollectNewsInfoFile.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/station/QNUserAccount.h"

#include <QEvent>

ZRLoginViewController::ZRLoginViewController(QObject* parent)
    : GWAppScrollViewController(parent)
{
}

ZRLoginViewController::~ZRLoginViewController()
{
    // The background observer is registered under this page, so it is removed along with it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Checks in the order of the fields and returns the first failure: "123" with an empty password
// gets the tip about the number, not the one about the password.
std::optional<QString> ZRLoginViewController::loginFormFailure(const QString& mobile, const QString& password)
{
    if (mobile.isEmpty())
        return QStringLiteral("手机号码不能为空");
    if (!ZRAccountForm::isMobileOfValidLength(mobile))
        return QStringLiteral("请输入正确的电话号码");
    if (password.isEmpty())
        return QStringLiteral("手机密码不能为空");
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> ZRLoginViewController::formToSend()
{
    platform::KeyboardNotifier::endEditing(view());
    const QString mobile = m_telephoneNumberTextField->text();
    const QString password = m_passwordTextField->text();
    if (const std::optional<QString> failure = loginFormFailure(mobile, password)) {
        showTipWithContent(*failure);
        return std::nullopt;
    }
    // Tested after the form, so a wrong entry still gets its tip while a login is under way. A
    // second press with a valid form is ignored without a tip.
    if (m_loginInFlight)
        return std::nullopt;
    // Raised only where values are returned; a caller that gets nothing must not send.
    m_loginInFlight = true;
    return std::make_pair(mobile, password);
}

void ZRLoginViewController::sendLogin(const QString& mobile, const QString& password, RecordLogin record,
                                      std::function<void()> loggedIn,
                                      std::function<void(const platform::Error& error)> failed)
{
    auto params = std::make_shared<ZRLoginInterfaceParams>();
    params->mobile = mobile;
    params->password = password;
    // Taken before the request leaves. If a logout or another login begins its own action while
    // this one waits, isLatestAccountAction gives false for this number and the answer is not
    // applied.
    const quint64 action = ZRAppData::shareInstance().beginAccountAction();
    QPointer<ZRLoginViewController> self(this);
    // Shared by the network's failure and by an answer without a user. loginEnded runs first in
    // both outcomes; the caller's failed is called only if no later action has come, otherwise the
    // page is told that it was overtaken.
    const auto fail = [self, failed, action](const platform::Error& error) {
        if (!self)
            return;
        self->loginEnded();
        if (ZRAppData::shareInstance().isLatestAccountAction(action))
            failed(error);
        else
            self->loginSuperseded();
    };
    ZRCivraFirstTermNetworkEngine::shareInstance().loginWithParams(
        params,
        [self, password, record, loggedIn, fail, action](const GWInterfaceReturnResult& result) {
            ZRAppData& data = ZRAppData::shareInstance();
            // Another login or a logout came after this one: its answer changes nothing.
            if (!data.isLatestAccountAction(action)) {
                if (self) {
                    self->loginEnded();
                    self->loginSuperseded();
                }
                return;
            }
            // Checked before any state changes, so an answer that names no user ends as a failure
            // with nothing recorded. The type is tested first, because value would give a default
            // record for another type.
            if (!result.returnObject.canConvert<ZRUserInfo>()
                || !result.returnObject.value<ZRUserInfo>().namesUser()) {
                fail(ZRCivraFirstTermNetworkEngine::errorWithDescription(NoUserRecordDescription));
                return;
            }
            // The server has logged the user in: so does the application, page or no page.
            data.setLoggedInBy(action);
            const ZRUserInfo user = result.returnObject.value<ZRUserInfo>();
            QNUserAccount::setSessionPassword(user.mobile, password);
            // Runs before the page is looked at, so the user is recorded even when the page has
            // been closed.
            record(user, action);
            if (!self) {
                // loggedIn may use the page, so it is not called here; the news are read and the
                // login announced directly. The file is chosen by the mobile in the shared
                // userInfo, which is why the reading comes after record.
                data.userCollectNewsList = ZRCollectNewsInfoFile::readNewsCollectInfoToFile();
                platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification);
                return;
            }
            self->loginEnded();
            loggedIn();
        },
        fail);
}

void ZRLoginViewController::loadView()
{
    GWAppScrollViewController::loadView();
    platform::ScrollView* scroll = ZRAccountForm::fillWithScrollView(view());
    setScrollView(scroll);
    // Lets eventFilter see the presses that land on the form itself.
    scroll->contentView()->installEventFilter(this);

    // The rows are built without a parent; addSubview below puts them into the scroll view after
    // stack has placed them.
    m_telephoneNumberTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请输入手机号码"), false, true);
    m_passwordTextField = ZRAccountForm::textField(nullptr, QStringLiteral("请输入密码"), true);

    // The box and the forgot-password button share one row.
    auto* boxRow = new QWidget;
    boxRow->resize(ZRAccountForm::columnWidth(), 30);
    m_checkBoxButton = new platform::Button(boxRow);
    m_checkBoxButton->setTitle(QStringLiteral(" 记住密码"));
    m_checkBoxButton->setTitleColor(QColor(120, 120, 120));
    m_checkBoxButton->setGeometry(0, 0, 110, 30);
    m_fogetPasswordButton = ZRAccountForm::textButton(boxRow, QStringLiteral("忘记密码"), QColor(120, 120, 120), false);
    m_fogetPasswordButton->move(boxRow->width() - m_fogetPasswordButton->width(), 0);

    m_loginButton = ZRAccountForm::filledButton(nullptr, QStringLiteral("登录"));
    m_registerButton = ZRAccountForm::filledButton(nullptr, QStringLiteral("注册"), QColor(252, 113, 36));
    const QList<QWidget*> rows{m_telephoneNumberTextField, m_passwordTextField, boxRow, m_loginButton,
                               m_registerButton};
    // The tops are 20, 76, 132, 174 and 230, as the box row is 30 high and the others 44, so the
    // bottom is 274.
    m_formBottom = ZRAccountForm::stack(rows, ZRAccountForm::FirstRowTop);
    for (QWidget* row : rows)
        scroll->addSubview(row);

    connect(m_loginButton, &QAbstractButton::clicked, this, [this] { login(); });
    connect(m_checkBoxButton, &QAbstractButton::clicked, this, [this] { checkBoxButtonTouched(); });
    // The identifier is asked for at the press, not when the button is connected.
    connect(m_registerButton, &QAbstractButton::clicked, this,
            [this] { performSegueWithIdentifier(registerSegueIdentifier(), m_registerButton); });
    connect(m_fogetPasswordButton, &QAbstractButton::clicked, this,
            [this] { performSegueWithIdentifier(ForgetPasswordSegue, m_fogetPasswordButton); });
}

// Works on the widgets made by loadView, so it must run after it.
void ZRLoginViewController::styleForm(const QString& boxNormalImage, const QString& boxSelectedImage)
{
    // The rows of the column take the screen width less twice the left offset.
    for (QWidget* row :
         {static_cast<QWidget*>(m_telephoneNumberTextField.data()), static_cast<QWidget*>(m_passwordTextField.data()),
          static_cast<QWidget*>(m_loginButton.data()), static_cast<QWidget*>(m_registerButton.data())})
        row->resize(ZRAccountForm::columnWidth(), row->height());
    // Both images are set once; the button's selected state then decides which one applies.
    m_checkBoxButton->setImage(GWImageService::imageNamed(boxNormalImage));
    m_checkBoxButton->setImage(GWImageService::imageNamed(boxSelectedImage), platform::ControlState::Selected);
    // font returns a copy, so the changed font has to be set back on the button.
    QFont underlined = m_fogetPasswordButton->font();
    underlined.setUnderline(true);
    m_fogetPasswordButton->setTitleFont(underlined);
}

bool ZRLoginViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A touch on the form outside the fields ends editing.
    if (scrollView() && watched == scrollView()->contentView() && event->type() == QEvent::MouseButtonPress)
        platform::KeyboardNotifier::endEditing(view());
    // The press is passed on after editing has ended, so the base class still handles it.
    return GWAppScrollViewController::eventFilter(watched, event);
}

void ZRLoginViewController::readCollectedNewsAndKeepThemOnBackground()
{
    // The list is replaced at every call, while the observer below is added only once. Without the
    // flag, a second login on the same page would write the file twice each time the application
    // goes to the background.
    ZRAppData::shareInstance().userCollectNewsList = ZRCollectNewsInfoFile::readNewsCollectInfoToFile();
    if (m_writesNewsOnBackground)
        return;
    m_writesNewsOnBackground = true;
    // The callback captures nothing: it writes the list and the user found in the shared state at
    // that moment, not those of the login that registered it.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::DidEnterBackgroundNotification, this,
        [](const platform::Notification&) { ZRCollectNewsInfoFile::writeNewsCollectInfoToFile(); });
}

void ZRLoginViewController::postLoginNotification()
{
    // Names this page as the sender, unlike the post in sendLogin made when the page is gone.
    platform::NotificationCenter::defaultCenter().post(ZRAppDataUserLoginedNotification, this);
}

// Without a handler nothing is called. The user is handed on as an optional, which has no value
// when none is recorded.
void ZRLoginViewController::reportUser()
{
    // A copy: the opener may replace the handler while it runs.
    if (const CompletionHandler handler = m_completionHandler)
        handler(ZRAppData::shareInstance().userInfo);
}
