#include "features/surveys/QNInvestigationSuggestViewController.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNBarButtonItemExtension.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "platform/BarButtonItem.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(QNInvestigationSuggestViewController)

QNInvestigationSuggestViewController::QNInvestigationSuggestViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

void QNInvestigationSuggestViewController::viewDidLoad()
{
    view()->setAttribute(Qt::WA_StyledBackground);
    view()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    setupNavBar();
    const int top =
        navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int w = platform::Screen::mainScreen().width();
    titleTextView()->setGeometry(8, top + 8, w - 16, 35);
    contentTextView()->setGeometry(8, top + 8 + 35 + 12, w - 16, 125);
}

void QNInvestigationSuggestViewController::viewDidAppear(bool animated)
{
    platform::ViewController::viewDidAppear(animated);
    titleTextView()->becomeFirstResponder();
}

void QNInvestigationSuggestViewController::setupNavBar()
{
    navigationItem()->setLeftBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_back_normal"), QStringLiteral("titlebar_icon_back_pressed"), this,
        [this] { cancelCompose(); }));
    m_sendButton = new platform::Button;
    m_sendButton->resize(34, 34);
    m_sendButton->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_confirm_normal")));
    m_sendButton->setImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_confirm_pressed")),
                           platform::ControlState::Highlighted);
    m_sendButton->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("titlebar_icon_confirm_unpressed")),
                                     platform::ControlState::Disabled);
    m_sendItem = QNBarButtonItemExtension::barButtonItemWithButton(m_sendButton, this, [this] { send(); });
    navigationItem()->setRightBarButtonItem(m_sendItem);
    setSendWanted(false);
    setTitle(QStringLiteral("调查建议"));
}

QNTextView* QNInvestigationSuggestViewController::makeTextView(const QString& placeholder)
{
    auto* textView = new QNTextView(view());
    platform::LayerStyle style;
    style.backgroundColor = QColor(0xff, 0xff, 0xff);
    style.cornerRadius = 2;
    style.borderWidth = 1;
    style.borderColor = QColor(0xc4, 0xc4, 0xc4);
    textView->setLayerStyle(style);
    textView->setFont(platform::systemFont(16));
    textView->setPlaceholder(placeholder);
    connect(textView, &QPlainTextEdit::textChanged, this, [this, textView] { textViewDidChange(textView); });
    return textView;
}

QNTextView* QNInvestigationSuggestViewController::titleTextView()
{
    if (!m_titleTextView)
        m_titleTextView = makeTextView(QStringLiteral("(字数不能少于5个)输入发起投票的标题"));
    return m_titleTextView;
}

QNTextView* QNInvestigationSuggestViewController::contentTextView()
{
    if (!m_contentTextView)
        m_contentTextView = makeTextView(
            QStringLiteral("(字数不能少于5个)请输入发起建议的内容，包括发起建议的原因，和该投票的选项建议"));
    return m_contentTextView;
}

QString QNInvestigationSuggestViewController::cutAtWholeCharacter(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    QString cut = text.left(limit);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

void QNInvestigationSuggestViewController::textViewDidChange(QNTextView* textView)
{
    const QString text = textView->text();
    setSendWanted(text.size() > 4);
    if (textView == m_titleTextView && text.size() > TitleLimit) {
        textView->resignFirstResponder();
        textView->setText(cutAtWholeCharacter(text, TitleLimit)); // comes back here, within the limit
        ProgressHUDVQ::showError(QStringLiteral("亲，不能超过30个字符"));
    }
}

void QNInvestigationSuggestViewController::setSendWanted(bool wanted)
{
    if (m_sendItem)
        m_sendItem->setEnabled(wanted); // the bar disables the item's button with it
    if (m_sendButton)
        m_sendButton->setEnabled(wanted);
}

void QNInvestigationSuggestViewController::cancelCompose()
{
    dismissViewController(true);
}

void QNInvestigationSuggestViewController::send()
{
    const QString title = titleTextView()->text();
    const QString content = contentTextView()->text();
    if (title.isEmpty()) {
        ProgressHUDVQ::showError(QStringLiteral("亲，请输入标题"));
        return;
    }
    if (content.isEmpty()) {
        ProgressHUDVQ::showError(QStringLiteral("亲，请输入内容"));
        return;
    }
    ProgressHUDVQ::showMessage(QStringLiteral("发送中..."), view());
    const QVariantMap form{{QStringLiteral("user_id"), QNUserTool::user_ID()},
                           {QStringLiteral("user_name"), QNUserTool::user_name()},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("content"), content},
                           {QStringLiteral("mobile"), QNUserTool::user_tel()}};
    QPointer<QNInvestigationSuggestViewController> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("investigation/suggest")), form,
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            const QString desp = answer.value(QLatin1String("desp")).toString();
            if (QNNetworkEngine::isAcceptedAnswer(answer)) {
                ProgressHUDVQ::showSuccess(desp);
                self->cancelCompose();
            } else {
                ProgressHUDVQ::showError(desp); // refused: the form and its texts stay
            }
        },
        [self](const platform::Error& error) {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
            ProgressHUDVQ::showError(QNUserTool::userDesp(QVariant::fromValue(error)));
        },
        [self] {
            if (!self)
                return;
            ProgressHUDVQ::hideHUDForView(self->view());
        });
}
