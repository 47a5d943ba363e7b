#pragma once

#include "features/community/QNCardView.h"
#include "features/community/QNMyCommunityFrames.h"
#include "features/community/QNPhotosView.h"
#include "platform/Button.h"

#include <QLabel>
#include <QPointer>
#include <memory>

// One card of the user's own reports: the column name in upper case, the time, the review badge
// (green "#14cca7" only for "已审核", grey "#cecece" for any other state), a separator, the text
// and the photo grid.
class QNMyCommunityCellView : public QNCardView {
    Q_OBJECT
public:
    explicit QNMyCommunityCellView(QWidget* parent = nullptr);

    std::shared_ptr<QNMyCommunityFrames> myCommunityFrame() const { return m_myCommunityFrame; }
    void setMyCommunityFrame(std::shared_ptr<QNMyCommunityFrames> frame);

    QLabel* categoryLabel() const { return m_categoryLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    platform::Button* approveButton() const { return m_approveButton; }
    QLabel* contentLabel() const { return m_contentLabel; }
    QNPhotosView* photosView() const { return m_photosView; }

private:
    void addSubview();
    void setupData();
    void setupFrame();

    std::shared_ptr<QNMyCommunityFrames> m_myCommunityFrame;
    QPointer<QLabel> m_categoryLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<platform::Button> m_approveButton;
    QPointer<QWidget> m_segView;
    QPointer<QLabel> m_contentLabel;
    QPointer<QNPhotosView> m_photosView;
};
