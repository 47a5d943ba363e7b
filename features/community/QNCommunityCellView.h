/*
 * Declares the card view whose content and geometry both come from a single shared layout object.
 * Setting that object is the one way in: it triggers the private filling and placing steps.
 */
#pragma once

#include "features/community/QNCardView.h"
#include "features/community/QNCommunityFrames.h"
#include "features/community/QNParagraphLabel.h"
#include "features/community/QNPhotosView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>
#include <memory>

// One report card of a column list: avatar, name, time, the comment count, a separator, the text
// and the photo grid, each placed from the report's layout.
class QNCommunityCellView : public QNCardView {
    Q_OBJECT
public:
    explicit QNCommunityCellView(QWidget* parent = nullptr);

    std::shared_ptr<QNCommunityFrames> communityFrame() const { return m_communityFrame; }
    // Shares ownership of the layout with the caller, and refreshes content and positions at once.
    void setCommunityFrame(std::shared_ptr<QNCommunityFrames> communityFrame);

    platform::ImageView* iconView() const { return m_iconView; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    platform::Button* commentButton() const { return m_commentButton; }
    QNParagraphLabel* contentLabel() const { return m_contentLabel; }
    QNPhotosView* photosView() const { return m_photosView; }

private:
    void setupData();
    // Relies on the rectangles of m_communityFrame, so it has to follow the assignment of that
    // member.
    void setupFrame();

    std::shared_ptr<QNCommunityFrames> m_communityFrame;
    // The sub-views belong to the card as Qt children; these pointers do not own them and turn
    // null if a view is deleted.
    QPointer<platform::ImageView> m_iconView;
    QPointer<QLabel> m_nameLabel;
    QPointer<platform::Button> m_commentButton;
    QPointer<QLabel> m_timeLabel;
    QPointer<QWidget> m_segView;
    QPointer<QNParagraphLabel> m_contentLabel;
    QPointer<QNPhotosView> m_photosView;
};
