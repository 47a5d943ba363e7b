/*
 * Holds the state and the widgets of one report page, and serves as data source and delegate of
 * its own comment table and as delegate of its save sheet. Set roadID before the view loads, since
 * the request is made from viewDidLoad. The report then fills m_detailInfo, the photos and, by a
 * second request, m_commentArray. The accessors hand out the live widgets, which exist once
 * loadView has run.
 */
#pragma once

#include "base/GWAppScrollViewController.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/LongPressGestureRecognizer.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/TextField.h"
#include "services/platformserver/ZRRoadConditionBroadcastDetailInfo.h"
#include "services/platformserver/ZRRoadConditionCommentInfo.h"
#include "services/platformserver/ZRRoadStatusInfo.h"

#include <QImage>
#include <QPointer>
#include <optional>

#include <QLabel>

// One road-condition report: road, text, time, reporter, status mark, its first 6 photos, its
// praises and the first 10 comments (mobiles masked). The user praises (+1 per success, every
// tap), comments (an empty text is not sent), shares, opens a photo full screen and, by a long
// press there, saves it to the album ("下载") once it has loaded.
class ZRRoadConditionDetailViewController : public GWAppScrollViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public platform::ActionSheetDelegate {
    Q_OBJECT
    Q_PROPERTY(QVariant roadID READ roadID WRITE setRoadID)
public:
    // The grid has three columns, so six photos fill two rows. Further addresses are ignored.
    static constexpr int MaximumPhotos = 6;
    // Limits the one page that is requested; no later page is fetched.
    static constexpr int CommentPageSize = 10;
    // When nothing is stored under this key, sharing falls back to the app's download URL.
    static inline const QString ShareAddressDefaultsKey = QStringLiteral("RoadConditionShareAddress");

    explicit ZRRoadConditionDetailViewController(QObject* parent = nullptr);

    QVariant roadID() const { return m_roadID; }
    // Stores the id without starting a request.
    void setRoadID(const QVariant& roadID) { m_roadID = roadID; }
    // Empty until a report has arrived. Callers must test it before they read it.
    std::optional<ZRRoadConditionBroadcastDetailInfo> detailInfo() const { return m_detailInfo; }
    QList<ZRRoadConditionCommentInfo> commentArray() const { return m_commentArray; }
    const QList<ZRRoadStatusInfo>& roadStatusArray() const { return ZRRoadStatusInfo::roadStatusArray(); }
    // The views belong to the picture container and are deleted when the photos are rebuilt, so
    // don't keep these pointers.
    QList<platform::ImageView*> photoImageViewArray() const { return m_photoImageViews; }
    // Not a plain getter: the first call creates the view, hidden, as a child of view(), which
    // therefore has to exist.
    platform::ImageView* imageDownloadView();
    // Null until a photo is opened, and null again when the opened one has not loaded. Closing the
    // full-screen view does not clear it.
    QImage currentImage() const { return m_currentImage; }
    // Null until imageDownloadView() has run once.
    platform::LongPressGestureRecognizer* longPressGesture() const { return m_longPressGesture; }

    QLabel* roadNameLabel() const { return m_roadNameLabel; }
    QLabel* roadDetailLabel() const { return m_roadDetailLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* userMobileLabel() const { return m_userMobileLabel; }
    QWidget* roadMarkView() const { return m_roadMarkView; }
    QLabel* roadMarkLabel() const { return m_roadMarkLabel; }
    platform::ImageView* roadMarkImageView() const { return m_roadMarkImageView; }
    QWidget* roadPictureContainView() const { return m_roadPictureContainView; }
    platform::Button* inputCommonButton() const { return m_inputCommonButton; }
    platform::Button* supportButton() const { return m_supportButton; }
    platform::Button* shareButton() const { return m_shareButton; }
    QWidget* inputCommonView() const { return m_inputCommonView; }
    platform::TextField* commonTextField() const { return m_commonTextField; }
    platform::Button* confirmCommonButton() const { return m_confirmCommonButton; }
    platform::TableView* commonListTableView() const { return m_commonListTableView; }

    void commonButtonTouched();
    void confirmCommonButtonTouched();
    void supportButtonTouched();
    void shareButtonTouched();
    // photo must not be null; its "loaded" property decides whether it can be saved.
    void imageviewTabGestureAction(platform::ImageView* photo);
    void imageDownloadviewTabGestureAction();
    void longButtonpress();
    // The album's answer to a save.
    void imageDidFinishSaving(const platform::Error& error);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    // The same fixed height for each row, whatever its text.
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    // Also called directly, with a null sheet, to attach the long press again.
    void actionSheetCancel(platform::ActionSheet* actionSheet);

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void showDetail(const ZRRoadConditionBroadcastDetailInfo& info);
    // Sets the container's height, so layoutContent has to follow.
    void showPhotos(const QStringList& addresses);
    void loadComments();
    // Needs the widgets from loadView.
    void layoutContent();

    QVariant m_roadID;
    // Its presence is the sign that a report is loaded; commenting, praising and sharing depend on
    // it.
    std::optional<ZRRoadConditionBroadcastDetailInfo> m_detailInfo;
    // The source of the table's rows, its height and the comment button's title. After a change,
    // run layoutContent and reloadData.
    QList<ZRRoadConditionCommentInfo> m_commentArray;
    QList<platform::ImageView*> m_photoImageViews;
    QPointer<platform::ImageView> m_imageDownloadView;
    QImage m_currentImage;
    // Detached from its view while the save sheet is open, but kept alive as a child of the
    // full-screen view.
    QPointer<platform::LongPressGestureRecognizer> m_longPressGesture;

    // From here on the widgets are owned by their Qt parents. QPointer does not own them; it turns
    // null when Qt deletes one.
    QPointer<QWidget> m_contentView;
    QPointer<QLabel> m_roadNameLabel;
    QPointer<QLabel> m_roadDetailLabel;
    QPointer<QLabel> m_roadLocationNameLabel;
    QPointer<QLabel> m_timeLabel;
    QPointer<QLabel> m_userMobileLabel;
    QPointer<QWidget> m_roadMarkView;
    QPointer<QLabel> m_roadMarkLabel;
    QPointer<platform::ImageView> m_roadMarkImageView;
    QPointer<QWidget> m_roadPictureContainView;
    QPointer<platform::Button> m_inputCommonButton;
    QPointer<platform::Button> m_supportButton;
    QPointer<platform::Button> m_shareButton;
    QPointer<QWidget> m_inputCommonView;
    QPointer<platform::TextField> m_commonTextField;
    QPointer<platform::Button> m_confirmCommonButton;
    QPointer<platform::TableView> m_commonListTableView;
    // Distance from the bottom of the buttons to the table: 46 with the input row open, 0 with it
    // hidden.
    int m_tableViewTop = 46;
};
