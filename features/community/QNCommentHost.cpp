/*
 * Runs commenting for a page from two sides. Keyboard notifications put up a cover and move the
 * panel, whose place is kept as one translation from its rest just below the screen; m_cover marks
 * the page as covered until the hide animation ends. The bar and the panel call back as delegates:
 * composing ends editing, checks login and target, posts the comment and then updates bar and
 * panel from the answer. The panel has to be added before a keyboard can have an effect, and the
 * send target set before a comment can go out.
 */
#include "features/community/QNCommentHost.h"

#include "base/ProgressHUDVQ.h"
#include "base/QNHUD.h"
#include "base/QNTextView.h"
#include "features/account/QNUserTool.h"
#include "features/community/QNCommentBarView.h"
#include "features/community/QNCommentView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/KeyboardNotifier.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <cmath>

namespace {

// The keyboard's own curve.
const QEasingCurve QNCommentHostKeyboardCurve(QEasingCurve::OutCubic);

} // namespace

QNCommentHost::QNCommentHost(platform::ViewController* page, QWidget* hostView, double barsHeight, double coverAlpha)
    : QObject(page)
    , m_page(page)
    , m_hostView(hostView)
    , m_barsHeight(barsHeight)
    , m_coverAlphaWhileUp(coverAlpha)
{
    // Registered for the host's whole life, so the handlers themselves sort out keyboards that do
    // not concern this page.
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(platform::KeyboardNotifier::WillShowNotification, this, &QNCommentHost::keyboardWillShow);
    center.addObserver(platform::KeyboardNotifier::WillHideNotification, this, &QNCommentHost::keyboardWillHide);
    center.addObserver(platform::KeyboardNotifier::DidChangeFrameNotification, this, &QNCommentHost::keyboardWasChange);
}

QNCommentHost::~QNCommentHost()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

QNCommentBarView* QNCommentHost::addCommentBar(const QRect& frame, int count)
{
    auto* bar = new QNCommentBarView(frame, m_hostView);
    bar->setCommentBtnTitle(QString::number(count));
    bar->setDelegate(this);
    bar->show();
    m_bar = bar;
    return bar;
}

QNCommentView* QNCommentHost::addCommentView()
{
    auto* panel = new QNCommentView(m_hostView);
    const QSize screen = platform::Screen::mainScreen().size();
    // This is translation 0: translatePanel counts from the same screen height, so the two must
    // agree.
    panel->setGeometry(0, screen.height(), screen.width(), panel->height());
    panel->setDelegate(this);
    panel->show();
    m_panel = panel;
    return panel;
}

void QNCommentHost::setSendTarget(const QString& modulePath, const QString& itemKey, const QString& itemId)
{
    m_modulePath = modulePath;
    m_itemKey = itemKey;
    m_itemId = itemId;
}

void QNCommentHost::keyboardWillShow(const platform::Notification& notification)
{
    // Only a keyboard for this page's own inputs; a second will-show while covered changes nothing.
    QWidget* input = platform::KeyboardNotifier::shared().firstResponder();
    if (m_cover || !m_panel || !m_hostView || !input || !m_hostView->isAncestorOf(input))
        return;
    auto* cover = new QWidget(m_hostView);
    cover->setGeometry(platform::Screen::mainScreen().bounds());
    platform::ViewColors::setBackgroundColor(cover, Qt::black);
    platform::Animation::setOpacity(cover, 0);
    cover->show();
    m_cover = cover;
    m_coverAlpha = 0;
    setBarItemsEnabled(false);
    // m_cover is already set here, so another will-show caused by this change of input ends at the
    // check above.
    m_panel->textView()->becomeFirstResponder();

    const double seconds = platform::KeyboardNotifier::animationDuration(notification);
    const double height = platform::KeyboardNotifier::keyboardFrameEnd(notification).height();
    m_panel->raise();
    // Has to be set before showAndHideCommentView, which takes any value but 0 as the sign to
    // bring the panel up; with 0 still in place the panel would move further down. The alpha given
    // to the constructor must therefore not be 0.
    m_coverAlpha = m_coverAlphaWhileUp;
    platform::Animation::stop(cover, "cover");
    platform::Animation::animateKeyed(
        cover, "cover", seconds,
        [cover, to = m_coverAlphaWhileUp](double t) { platform::Animation::setOpacity(cover, to * t); }, {},
        QNCommentHostKeyboardCurve);
    showAndHideCommentView(height, seconds);
}

void QNCommentHost::showAndHideCommentView(double keyboardHeight, double seconds)
{
    if (!m_panel)
        return;
    // The translation is counted inside the host view, so the bars above it are taken off too.
    // Screen 667, keyboard 260, panel 150, bars 64: -474 puts the panel at 193 in the view, 257 on
    // the screen, and its lower edge at 407, where the keyboard begins.
    const double panelHeight = m_panel->height();
    const double target =
        m_coverAlpha != 0 ? -keyboardHeight - panelHeight - m_barsHeight : panelHeight + keyboardHeight + m_barsHeight;
    // A new height during a move goes on from where the panel is now.
    const double from = m_translation;
    platform::Animation::animateKeyed(
        this, "panel", seconds, [this, from, target](double t) { translatePanel(from + (target - from) * t); }, {},
        QNCommentHostKeyboardCurve);
}

void QNCommentHost::keyboardWasChange(const platform::Notification& notification)
{
    // m_cover stays set until the fade-out ends, so a late frame change still gets through;
    // m_coverAlpha is 0 by then, which sends the panel down and not back up.
    if (m_cover)
        showAndHideCommentView(platform::KeyboardNotifier::keyboardFrameEnd(notification).height());
}

void QNCommentHost::keyboardWillHide(const platform::Notification& notification)
{
    if (!m_cover)
        return;
    const double seconds = platform::KeyboardNotifier::animationDuration(notification);
    QPointer<QWidget> cover = m_cover;
    m_coverAlpha = 0;
    const double from = platform::Animation::opacity(cover);
    platform::Animation::animateKeyed(
        cover, "cover", seconds, [cover, from](double t) { platform::Animation::setOpacity(cover, from * (1 - t)); },
        [this, cover](bool) {
            if (cover)
                cover->deleteLater();
            // The bar items come back only once the fade has ended and this is still the current
            // cover.
            if (m_cover == cover) {
                m_cover = nullptr;
                setBarItemsEnabled(true);
            }
        },
        QNCommentHostKeyboardCurve);
    // Back to 0 from wherever the panel is, even if it was still rising.
    const double start = m_translation;
    platform::Animation::animateKeyed(
        this, "panel", seconds, [this, start](double t) { translatePanel(start * (1 - t)); }, {},
        QNCommentHostKeyboardCurve);
}

void QNCommentHost::translatePanel(double translation)
{
    // Keeps the exact value and rounds only the position, so the next move does not start from a
    // rounded place: 667 - 410.4 = 256.6 is drawn at 257.
    m_translation = translation;
    if (m_panel)
        m_panel->move(0, int(std::lround(platform::Screen::mainScreen().height() + translation)));
}

// The cover lies inside the host view and cannot shield the navigation bar's items, so they are
// switched separately. Either item may be absent.
void QNCommentHost::setBarItemsEnabled(bool enabled)
{
    if (!m_page)
        return;
    platform::NavigationItem* item = m_page->navigationItem();
    if (platform::BarButtonItem* left = item->leftBarButtonItem())
        left->setEnabled(enabled);
    if (platform::BarButtonItem* right = item->rightBarButtonItem())
        right->setEnabled(enabled);
}

void QNCommentHost::clickCommentBtnJumpToAllComment()
{
    if (m_jump)
        m_jump();
}

void QNCommentHost::cancelComment()
{
    if (!m_panel)
        return;
    m_panel->composeBtn()->setEnabled(false);
    m_panel->textView()->setText(QString());
    // Nothing here moves the panel: the keyboard goes away when editing ends, and keyboardWillHide
    // brings the panel down.
    platform::KeyboardNotifier::endEditing(m_hostView);
}

void QNCommentHost::composeCommentWithContent(const QString& content)
{
    platform::KeyboardNotifier::endEditing(m_hostView);
    if (!QNUserTool::isLogin()) {
        // Written while logged out, the text is thrown away.
        if (m_panel) {
            m_panel->composeBtn()->setEnabled(false);
            m_panel->textView()->setText(QString());
        }
        QNUserTool::login(m_page);
        return;
    }
    // Otherwise the text stays in the panel until the station has taken it.
    if (m_modulePath.isEmpty())
        return;
    // Off while the request runs, so the same text is not sent twice. The paths that keep the text
    // call textViewDidChange afterwards to bring the button up to date.
    if (m_panel)
        m_panel->composeBtn()->setEnabled(false);
    const QVariantMap fields{
        {QStringLiteral("user_id"), QNUserTool::user_ID()},
        {QStringLiteral("user_name"), QNUserTool::user_name()},
        {QStringLiteral("user_url"), QNUserTool::user_url()},
        {QStringLiteral("mobile"), QNUserTool::user_tel()},
        {QStringLiteral("type"), 1},
        {m_itemKey, m_itemId},
        {QStringLiteral("content"), content},
    };
    QPointer<QNCommentHost> self(this);
    // Shared by a refused answer and a failed request. The message appears even when the page has
    // closed meanwhile; only the work on page and panel needs the host alive.
    const auto failed = [self] {
        ProgressHUDVQ::showError(QStringLiteral("评论发送失败"));
        if (!self)
            return;
        QNHUD::hideHud(self->m_page);
        if (self->m_panel)
            self->m_panel->textViewDidChange();
    };
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(m_modulePath), fields,
        [self, failed](const QJsonObject& answer) {
            // Acceptance is worked out before the hop to the main thread, so only a bool travels
            // with it; the widgets are touched after the hop.
            platform::dispatchMain([self, failed, accepted = QNNetworkEngine::isAcceptedAnswer(answer)] {
                if (!accepted) {
                    failed();
                    return;
                }
                ProgressHUDVQ::showSuccess(QStringLiteral("评论发送成功"));
                if (!self)
                    return;
                if (self->m_bar)
                    self->m_bar->setCommentBtnTitle(QString::number(self->m_bar->getCommNumForCommentBtn() + 1));
                if (self->m_panel)
                    self->m_panel->textView()->setText(QString());
                if (self->m_sent)
                    self->m_sent();
                QNHUD::hideHud(self->m_page);
            });
        },
        [failed](const platform::Error&) { failed(); },
        [self] {
            // Sent as a user who has left: nothing is counted, the panel may send again.
            if (!self)
                return;
            QNHUD::hideHud(self->m_page);
            if (self->m_panel)
                self->m_panel->textViewDidChange();
        });
}
