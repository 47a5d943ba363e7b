#pragma once

#include <QWidget>

namespace platform {
class Button;
}

// The header of the collected roads (43 points): its title and the read-out button, whose image
// follows the master read-out switch from the moment the header is made.
class ZRAuthorityBroadCastCustomRoadConditionHeaderView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Height = 43;

    explicit ZRAuthorityBroadCastCustomRoadConditionHeaderView(QWidget* parent = nullptr);
    ~ZRAuthorityBroadCastCustomRoadConditionHeaderView() override;

    platform::Button* voiceButton() const { return m_voiceButton; }
    void addAppDataObservers();
    void removeAppDataObservers();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showVoiceState(bool enabled);

    platform::Button* m_voiceButton = nullptr;
    QWidget* m_title = nullptr;
    QMetaObject::Connection m_observation;
};
