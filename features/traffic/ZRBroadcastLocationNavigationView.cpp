/*
 * Builds the column and routes its taps: each button's click runs a handler here, which passes the
 * button on to the delegate when one is set. The read-out button's image follows the shared road
 * state's signal instead of the tap, so it also changes when the flag is flipped elsewhere. The
 * switch panel is made on demand as a sibling of the column, not a child, so the column has to
 * move it along by hand.
 */
#include "features/traffic/ZRBroadcastLocationNavigationView.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "features/traffic/ZRBroadcastSwitchView.h"
#include "platform/AnalyticsService.h"
#include "platform/Button.h"

ZRBroadcastLocationNavigationView::ZRBroadcastLocationNavigationView(QWidget* parent)
    : ZRBroadcastPanelView(parent)
{
    // Comes before the separators, because addSeparator measures the current width.
    resize(sizeHint());
    m_broadcastButton = new platform::Button(this);
    m_broadcastButton->setGeometry(0, 0, 44, 44);
    m_locationButton = new platform::Button(this);
    m_locationButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcodition_LocationNormal")));
    m_locationButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcodition_LocationPressed")),
                               platform::ControlState::Highlighted);
    // One point is left free after each button: they cover y 0-43, 45-88 and 90-133, the
    // separators fill 44 and 89, and the sum is the hinted height of 134.
    m_locationButton->setGeometry(0, 45, 44, 44);
    m_navigationButton = new platform::Button(this);
    m_navigationButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcodition_NavigationNormal")));
    m_navigationButton->setImage(GWImageService::imageNamed(QStringLiteral("Roadcodition_NavigationPressed")),
                                 platform::ControlState::Highlighted);
    m_navigationButton->setGeometry(0, 90, 44, 44);
    addSeparator(44);
    addSeparator(89);
    connect(m_broadcastButton, &QAbstractButton::clicked, this, &ZRBroadcastLocationNavigationView::voiceButtonTouched);
    connect(m_locationButton, &QAbstractButton::clicked, this,
            &ZRBroadcastLocationNavigationView::locationButtonTouched);
    connect(m_navigationButton, &QAbstractButton::clicked, this,
            &ZRBroadcastLocationNavigationView::navigationButtouTouched);
    // Has to follow the creation of the read-out button, since it sets that button's image at
    // once.
    addAppDataObservers();
}

ZRBroadcastLocationNavigationView::~ZRBroadcastLocationNavigationView()
{
    removeAppDataObservers();
}

void ZRBroadcastLocationNavigationView::addAppDataObservers()
{
    // Makes a repeated call replace the connection; otherwise the old one would stay live with its
    // handle overwritten.
    removeAppDataObservers();
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    m_observation = connect(&state, &ZRRoadConditionAppData::voiceBroadcastEnabledChanged, this,
                            &ZRBroadcastLocationNavigationView::showVoiceState);
    // The connection delivers later emissions only, so the present value is shown by hand.
    showVoiceState(state.voiceBroadcastEnabled());
}

void ZRBroadcastLocationNavigationView::removeAppDataObservers()
{
    // With a handle that was never connected this does nothing, which is the case on the
    // constructor's first pass.
    disconnect(m_observation);
}

void ZRBroadcastLocationNavigationView::showVoiceState(bool enabled)
{
    m_broadcastButton->setImage(
        GWImageService::imageNamed(enabled ? QStringLiteral("Roadcodition_BroadcastNormal")
                                           : QStringLiteral("Roadcodition_BroadcastDisableNormal")));
}

ZRBroadcastSwitchView* ZRBroadcastLocationNavigationView::broadcastSwitchView()
{
    // The QPointer turns null if the parent deletes the panel, and the next call then makes a new
    // one. The parent is read at creation, so the column must already sit in its host by then.
    if (!m_switchView) {
        m_switchView = new ZRBroadcastSwitchView(parentWidget());
        m_switchView->setBroadcastSwitchViewType(0);
        m_switchView->hide();
        placeSwitchView();
    }
    return m_switchView;
}

void ZRBroadcastLocationNavigationView::placeSwitchView()
{
    // QRect::right() is left + width - 1, hence the + 1 before the gap of 8: a column at x 10, 44
    // wide, has right() 53 and puts the panel at x 62.
    if (m_switchView)
        m_switchView->move(geometry().right() + 1 + 8, geometry().top());
}

void ZRBroadcastLocationNavigationView::moveEvent(QMoveEvent* event)
{
    ZRBroadcastPanelView::moveEvent(event);
    placeSwitchView();
}

void ZRBroadcastLocationNavigationView::showBroadcastSwitchView()
{
    broadcastSwitchView()->show();
    // Siblings stack in order of creation, so the panel is lifted above views added to the parent
    // after it.
    m_switchView->raise();
}

void ZRBroadcastLocationNavigationView::hideBroadcastSwitchView()
{
    if (m_switchView)
        m_switchView->hide();
}

void ZRBroadcastLocationNavigationView::voiceButtonTouched()
{
    // The getter makes a missing panel hidden, so the first tap opens it. isHidden() reports the
    // panel's own hidden flag and does not depend on whether the parent is on screen. The delegate
    // is called after the toggle and so finds the new state.
    if (broadcastSwitchView()->isHidden())
        showBroadcastSwitchView();
    else
        hideBroadcastSwitchView();
    if (ZRBroadcastLocationNavigationViewDelegate* delegate = m_delegate.get())
        delegate->broadcastButtonTouched(m_broadcastButton);
}

void ZRBroadcastLocationNavigationView::locationButtonTouched()
{
    if (ZRBroadcastLocationNavigationViewDelegate* delegate = m_delegate.get())
        delegate->locationButtonTouched(m_locationButton);
}

void ZRBroadcastLocationNavigationView::navigationButtouTouched()
{
    // Both events are sent even when no delegate is set.
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_home_homeNavClick"));
    platform::AnalyticsService::shared().event(QStringLiteral("E_C_service_serviceNavClick"));
    if (ZRBroadcastLocationNavigationViewDelegate* delegate = m_delegate.get())
        delegate->navigationButtonTouched(m_navigationButton);
}
