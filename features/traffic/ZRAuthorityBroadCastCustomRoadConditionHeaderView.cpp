/*
 * Lays out a title and a button, and keeps the button's image in step with the read-out flag of
 * ZRRoadConditionAppData through one connection held in m_observation.
 */
#include "features/traffic/ZRAuthorityBroadCastCustomRoadConditionHeaderView.h"

#include "app/ZRRoadConditionAppData.h"
#include "base/GWImageService.h"
#include "features/traffic/ZRRoadListHeaderStyle.h"
#include "platform/Button.h"

ZRAuthorityBroadCastCustomRoadConditionHeaderView::ZRAuthorityBroadCastCustomRoadConditionHeaderView(QWidget* parent)
    : QWidget(parent)
{
    ZRRoadListHeaderStyle::applyBackground(this);
    m_title = ZRRoadListHeaderStyle::makeTitle(QStringLiteral("收藏路况"), this);
    m_voiceButton = new platform::Button(this);
    // The children are made before this, as resizeEvent uses both without a null check.
    resize(width(), Height);
    addAppDataObservers();
}

ZRAuthorityBroadCastCustomRoadConditionHeaderView::~ZRAuthorityBroadCastCustomRoadConditionHeaderView()
{
    removeAppDataObservers();
}

void ZRAuthorityBroadCastCustomRoadConditionHeaderView::addAppDataObservers()
{
    // Without this a second call would leave two connections, and m_observation could end just the
    // later one.
    removeAppDataObservers();
    ZRRoadConditionAppData& state = ZRRoadConditionAppData::shareInstance();
    m_observation = connect(&state, &ZRRoadConditionAppData::voiceBroadcastEnabledChanged, this,
                            &ZRAuthorityBroadCastCustomRoadConditionHeaderView::showVoiceState);
    // The signal reports changes, so the present value has to be shown by hand once.
    showVoiceState(state.voiceBroadcastEnabled());
}

void ZRAuthorityBroadCastCustomRoadConditionHeaderView::removeAppDataObservers()
{
    // Disconnecting an empty or already ended connection just returns false, so this may run at
    // any time.
    disconnect(m_observation);
}

void ZRAuthorityBroadCastCustomRoadConditionHeaderView::showVoiceState(bool enabled)
{
    m_voiceButton->setImage(GWImageService::imageNamed(enabled
                                                           ? QStringLiteral("Roadcondition_SpeechSoundSwitch")
                                                           : QStringLiteral("Roadcondition_SpeechSoundDisableSwitch")));
}

void ZRAuthorityBroadCastCustomRoadConditionHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(14, 0, 120, height());
    // Keeps 14 free on the right: at a width of 375 the button spans 317 to 361.
    m_voiceButton->setGeometry(width() - 14 - 44, 0, 44, height());
}
