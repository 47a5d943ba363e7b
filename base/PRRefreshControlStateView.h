#pragma once

#include "base/PRRefreshControlStateProtocol.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

namespace platform {
class ActivityIndicatorView;
class ImageView;
} // namespace platform

// The default state view: an arrow while the user pulls (turned half a turn once releasing
// refreshes) and a grey spinner while refreshing; nothing when idle. No text.
class PRRefreshControlStateView : public QWidget, public PRRefreshControlStateProtocol {
    Q_OBJECT
public:
    explicit PRRefreshControlStateView(QWidget* parent = nullptr);

    unsigned refreshState() const override { return m_refreshState; }
    void setRefreshState(unsigned state) override;

    QWidget* contentView() const { return m_contentView; }
    platform::ImageView* arrowImageView() const { return m_arrowImageView; }
    platform::ActivityIndicatorView* activityIndicator() const { return m_activityIndicator; }
    // The arrow's turn in radians (0 or −π once its animation ends).
    double arrowRotation() const { return m_rotation; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Where the arrow and the spinner are centred, in the content view: the whole view here.
    virtual QRect indicatorArea() const { return rect(); }

private:
    void setArrowRotation(double radians);

    unsigned m_refreshState = 0;
    double m_rotation = 0;
    QImage m_arrow;
    QWidget* m_contentView = nullptr;
    platform::ImageView* m_arrowImageView = nullptr;
    platform::ActivityIndicatorView* m_activityIndicator = nullptr;
};
