#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

// The phone's thin progress bar: the part done in the tint colour over the track, from the
// left. The value is kept between 0 and 1.
class ProgressView : public QWidget {
    Q_OBJECT
public:
    explicit ProgressView(QWidget* parent = nullptr);

    float progress() const { return m_progress; }
    void setProgress(float progress);

    QColor progressTintColor() const { return m_tint; }
    void setProgressTintColor(const QColor& color);
    QColor trackTintColor() const { return m_track; }
    void setTrackTintColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    float m_progress = 0;
    QColor m_tint = QColor(0, 122, 255);
    QColor m_track = QColor(182, 182, 182);
};

} // namespace platform
