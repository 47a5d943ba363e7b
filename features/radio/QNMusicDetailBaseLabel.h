#pragma once

#include <QLabel>

// The length label of the on-demand bottom bar: "00:00" at first; in on-demand mode the shared
// player's total length (not its position), redrawn on every "QNMusicManagerChange"; in live
// mode the text stays.
class QNMusicDetailBaseLabel : public QLabel {
    Q_OBJECT
public:
    explicit QNMusicDetailBaseLabel(QWidget* parent = nullptr);

    void updateStates();
    // Whole seconds of the duration: "%02d:%02d" (minutes of the hour, seconds) below an hour,
    // "%02d:%02d:%02d" from 3600 s.
    static QString lengthText(double duration);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The 18-point font, smaller when the text would not fit the width.
    void fitFont();
};
