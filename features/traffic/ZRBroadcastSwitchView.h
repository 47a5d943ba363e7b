#pragma once

#include <QWidget>

class QLabel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The popover panel of the read-out switches: the master switch and those for the collected and
// the nearby roads. It only flips the road state's three flags and mirrors them (from the moment
// it is made); the state couples them. Type 0 is the popover beside the road map's button column
// (pointing left), type 1 that of the road lists (pointing up at its right); the type sets the
// insets of the two separator lines, of the labels and of the switches, and the frame image.
class ZRBroadcastSwitchView : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize PanelSize{170, 98};

    explicit ZRBroadcastSwitchView(QWidget* parent = nullptr);
    ~ZRBroadcastSwitchView() override;

    int broadcastSwitchViewType() const { return m_type; }
    // 0 or 1; any other type changes nothing.
    void setBroadcastSwitchViewType(int type);

    void voiceBroadcastButtonTouched();
    void customRoadBroadcastButtonTouched();
    // The action of the nearby switch (its selector shares the outlet's name).
    void nearbyRoadBroadcastButtonTouched();

    void addAppDataObservers();
    void removeAppDataObservers();

    platform::Button* voiceBroadcastButton() const { return m_voiceBroadcastButton; }
    platform::Button* customRoadBroadcastButton() const { return m_customRoadBroadcastButton; }
    platform::Button* nearbyRoadBroadcastButton() const { return m_nearbyRoadBroadcastButton; }
    platform::ImageView* backgroundImageView() const { return m_backgroundImageView; }
    // The constraint constants the type set.
    int firstLineLeftConstraint() const { return m_lineLeft; }
    int firstLineRightContraint() const { return m_lineRight; }
    int labelLeaingConstraint() const { return m_labelLeading; }
    int buttonTrailingConstraint() const { return m_buttonTrailing; }

    QSize sizeHint() const override { return PanelSize; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();

    int m_type = 0;
    int m_lineLeft = 13;
    int m_lineRight = 4;
    int m_labelLeading = 23;
    int m_buttonTrailing = 16;
    platform::ImageView* m_backgroundImageView = nullptr;
    QList<QLabel*> m_labels;
    QList<QWidget*> m_lines;
    platform::Button* m_voiceBroadcastButton = nullptr;
    platform::Button* m_customRoadBroadcastButton = nullptr;
    platform::Button* m_nearbyRoadBroadcastButton = nullptr;
    QList<QMetaObject::Connection> m_observations;
};
