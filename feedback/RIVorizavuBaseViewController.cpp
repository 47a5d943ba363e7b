/*
 * Gives the feedback screens their common frame and their handling of server calls and the
 * keyboard. loadView builds the view and the bar from the stored appearance, which it reads only
 * once, so a subclass has to set that earlier. Layout places the bar and then leaves the rest to
 * the subclass's layoutContent. beginServerCall and endServerCall must come in pairs, as their
 * flag tells the destructor whether a HUD is still up for this screen.
 */
#include "feedback/RIVorizavuBaseViewController.h"

#include "feedback/RIVorizavuCommon.h"
#include "feedback/RIVorizavuManager.h"
#include "feedback/RIVorizavuTitleView.h"
#include "platform/Animation.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TextField.h"

#include <QLabel>

RIVorizavuBaseViewController::RIVorizavuBaseViewController(QObject* parent)
    : platform::ViewController(parent)
{
}

RIVorizavuBaseViewController::~RIVorizavuBaseViewController()
{
    // The HUD is shared by the screens, so one without a running call must leave it alone: it may
    // belong to another screen.
    if (m_callRunning)
        RIVorizavuCommon::removeHUD();
}

RIVorizavuManager* RIVorizavuBaseViewController::manager() const
{
    return RIVorizavuManager::sharedManager();
}

void RIVorizavuBaseViewController::loadView()
{
    auto* view = new QWidget;
    view->resize(platform::Screen::mainScreen().size());
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, backgroundColor());
    view->setPalette(palette);
    // Without this, a plain widget placed inside another would not paint the palette's background.
    view->setAutoFillBackground(true);
    setView(view);

    m_titleView = new RIVorizavuTitleView(view);
    m_titleView->applyAppearance(m_appearance);
    m_titleView->titleView()->setText(m_appearance.titleViewText);
    m_titleView->leftButton()->setTitle(m_appearance.lBtnText);
    m_titleView->rightButton()->setTitle(m_appearance.rBtnText);
    // The lambdas call virtual methods, so a subclass changes what a button does by overriding the
    // method, with no new connection.
    connect(m_titleView->leftButton(), &platform::Button::clicked, this, [this] { leftButtonClicked(); });
    connect(m_titleView->rightButton(), &platform::Button::clicked, this, [this] { rightButtonClicked(); });
}

void RIVorizavuBaseViewController::viewWillLayoutSubviews()
{
    QWidget* v = view();
    // The bar takes y 20 to 64. layoutContent gets the size of the full view, so the subclass has
    // to keep clear of the bar itself.
    m_titleView->setGeometry(0, BarTop, v->width(), BarHeight);
    layoutContent(v->width(), v->height());
}

void RIVorizavuBaseViewController::leftButtonClicked()
{
    dismissScreen();
}

void RIVorizavuBaseViewController::dismissScreen()
{
    // The completion may run after the controller has been deleted; the pointer is then null and
    // the signal is dropped.
    QPointer<RIVorizavuBaseViewController> self(this);
    dismissViewController(true, [self] {
        if (self)
            emit self->dismissed();
    });
}

void RIVorizavuBaseViewController::beginServerCall()
{
    // A plain flag, not a count: calls on one screen must not overlap, or the first answer would
    // take the HUD from the second.
    m_callRunning = true;
    RIVorizavuCommon::showHUD(RIVorizavuCommon::ProcessingText);
}

void RIVorizavuBaseViewController::endServerCall()
{
    m_callRunning = false;
    RIVorizavuCommon::removeHUD();
}

platform::LayerStyle RIVorizavuBaseViewController::inputLayerStyle()
{
    platform::LayerStyle look;
    look.cornerRadius = 5;
    look.borderWidth = 1;
    look.borderColor = QColor(0xaa, 0xaa, 0xaa);
    look.backgroundColor = Qt::white;
    return look;
}

platform::TextField* RIVorizavuBaseViewController::makeTextField(QWidget* parent, const QString& placeholder)
{
    auto* field = new platform::TextField(parent);
    field->setLayerStyle(inputLayerStyle());
    field->setPlaceholder(placeholder);
    field->setFont(RIVorizavuCommon::getFontOfSize(14));
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->setClearButtonEnabled(true);
    return field;
}

void RIVorizavuBaseViewController::moveViewTop(int y)
{
    QWidget* v = view();
    const int from = v->y();
    if (from == y) {
        // The view may be passing through y in the middle of a move, and a move left running would
        // carry it on past the wanted place.
        platform::Animation::stop(this, "ResizeForKeyboard");
        return;
    }
    QPointer<QWidget> guard(v);
    // Starts from where the view is now, so turning back halfway causes no jump. From 0 to -56, t
    // = 0.5 gives -28. The guard covers a view destroyed during the move.
    platform::Animation::animateKeyed(this, "ResizeForKeyboard", KeyboardMoveSeconds, [guard, from, y](double t) {
        if (guard)
            guard->move(guard->x(), qRound(from + (y - from) * t));
    });
}
