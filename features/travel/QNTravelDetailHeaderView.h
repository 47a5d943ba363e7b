#pragma once

#include "services/station/QNTravelDetail.h"

#include "base/CycleScrollView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

class CycleScrollView;
class QLabel;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The picture strip over a content detail (W × W × 178 / 320): the first picture, or a
// 5-second carousel of them when there are two or more; the picture count at the top right and
// a dark band with the title (and, for scenic spots, the tag badge) along the bottom.
class QNTravelDetailHeaderView : public QWidget {
    Q_OBJECT
public:
    explicit QNTravelDetailHeaderView(QWidget* parent = nullptr);
    ~QNTravelDetailHeaderView() override;

    // Fills the header from the detail once; returns the header.
    QNTravelDetailHeaderView* headerView(const QNTravelDetail& detail);
    // The close callback of a full-screen picture browser: the still picture shows that one.
    void fullScreenImageBrowserWillDisappear(int index);

    const QNTravelDetail& travelDetail() const { return m_travelDetail; }
    // Null once a carousel has taken its place.
    platform::ImageView* imageView() const { return m_imageView; }
    CycleScrollView* scrollView() const { return m_scrollView; }
    platform::Button* picCount() const { return m_picCount; }
    platform::Button* bgButtonView() const { return m_bgButtonView; }
    QLabel* titleLabel() const { return m_titleLabel; }
    platform::Button* tagBtn() const { return m_tagBtn; }

    static double headerHeight();

private:
    QNTravelDetail m_travelDetail;
    QPointer<platform::ImageView> m_imageView;
    QPointer<CycleScrollView> m_scrollView;
    QPointer<platform::Button> m_picCount;
    QPointer<platform::Button> m_bgButtonView;
    QPointer<QLabel> m_titleLabel;
    QPointer<platform::Button> m_tagBtn;
};
