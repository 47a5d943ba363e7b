/*
 * Builds a feedback form and sends its text to the server. The placeholder is put into the field
 * as real text, so three places work together around it: loading sets it, gaining focus removes
 * it, and the check before sending refuses it. A send ends in a tip, either the success message or
 * the error's own description.
 */
#include "features/home/ZRSuggestViewController.h"

#include "platform/ClassRegistry.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRCivraFirstTermNetworkEngine.h"
#include "services/platformserver/ZRSuggestInterfaceParams.h"

#include <QKeyEvent>

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRSuggestViewController)

ZRSuggestViewController::ZRSuggestViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}

ZRSuggestViewController::~ZRSuggestViewController() = default;

bool ZRSuggestViewController::isSendable(const QString& text)
{
    // Trimming serves the test alone: three spaces or the placeholder with a space after it are
    // refused, while "ok " passes and is sent with its space.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != Placeholder;
}

void ZRSuggestViewController::viewDidLoad()
{
    GWAppBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("意见反馈"));
    setEndsEditingOnTouch(true);
    platform::ViewColors::setBackgroundColor(view(), QColor(238, 238, 238));
    const int left = 15;
    // Equal margins on both sides: a screen 375 wide leaves 345 for the controls.
    const int width = platform::Screen::mainScreen().width() - 2 * left;

    m_suggestTextView = new platform::TextView(view());
    m_suggestTextView->setGeometry(left, 79, width, 160);
    m_suggestTextView->setPromptText(Placeholder);
    // This is ordinary content, which the focus handling compares with Placeholder and clears;
    // both must use the same constant.
    m_suggestTextView->setText(Placeholder);
    platform::LayerStyle layer;
    layer.cornerRadius = 3;
    m_suggestTextView->setLayerStyle(layer);
    m_suggestTextView->installEventFilter(this);

    m_submitButton = new platform::Button(view());
    m_submitButton->setTitle(QStringLiteral("提交"));
    m_submitButton->setTitleColor(Qt::white);
    m_submitButton->setBackgroundColor(QColor(252, 113, 36));
    m_submitButton->setCornerRadius(2);
    // The text view ends at 79 + 160 = 239, so this leaves a gap of 15; the next button starts 10
    // below this one's end at 294.
    m_submitButton->setGeometry(left, 254, width, 40);
    connect(m_submitButton, &QAbstractButton::clicked, this, &ZRSuggestViewController::submitButtonTouched);

    m_suggestlistButton = new platform::Button(view());
    m_suggestlistButton->setTitle(QStringLiteral("我的反馈"));
    m_suggestlistButton->setTitleColor(QColor(252, 113, 36));
    m_suggestlistButton->setGeometry(left, 304, width, 40);
    connect(m_suggestlistButton, &QAbstractButton::clicked, this,
            [this] { performSegueWithIdentifier(QStringLiteral("SuggestList"), this); });
    // The login state is read once, at load; a login while the page is open does not bring the
    // button back.
    if (!ZRAppData::shareInstance().isLogin) {
        m_suggestlistButton->setEnabled(false);
        m_suggestlistButton->hide();
    }
}

bool ZRSuggestViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suggestTextView) {
        if (event->type() == QEvent::FocusIn) {
            // Only the untouched placeholder is cleared, so text typed earlier survives when the
            // field gains focus again.
            if (m_suggestTextView->text() == Placeholder)
                m_suggestTextView->setText(QString());
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A line break only ends editing.
                m_suggestTextView->resignFirstResponder();
                // Consuming the key press keeps the line break out of the text. Focus events are
                // not consumed and go on to the base class.
                return true;
            }
        }
    }
    return GWAppBaseViewController::eventFilter(watched, event);
}

void ZRSuggestViewController::submitButtonTouched()
{
    // Editing ends before the text is read and checked.
    m_suggestTextView->resignFirstResponder();
    const QString text = m_suggestTextView->text();
    if (!isSendable(text)) {
        showTipWithContent(QStringLiteral("反馈信息不能为空"));
        return;
    }
    auto params = std::make_shared<ZRSuggestInterfaceParams>();
    params->mobile = ZRAppInterfaceParams::currentMobile();
    params->advice = text;
    params->adviceType = QStringLiteral("其他");
    // Both callbacks may run after the page is gone, hence the guarded pointer.
    QPointer<ZRSuggestViewController> self(this);
    ZRCivraFirstTermNetworkEngine::shareInstance().suggestWithParams(
        params,
        [self](const GWInterfaceReturnResult&) {
            if (self)
                self->showTipWithContent(QStringLiteral("意见反馈成功"));
        },
        [self](const platform::Error& error) {
            if (self)
                self->showTipWithContent(error.description);
        });
}
