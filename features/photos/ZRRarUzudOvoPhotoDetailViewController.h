#pragma once

#include "base/ZRAppBaseViewController.h"
#include "features/photos/ZRRarUzudOvoPhotoComments.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"

#include <QPointer>

class QLabel;
class ZRRarUzudOvoOperationStore;

namespace platform {
class LongPressGestureRecognizer;
}

// One shared photo: publisher, time, text, the photo, place and topic, with praise and collect
// buttons that change the shared photo at once (so every row showing it follows) and send in the
// background. A tap on the photo shows it full screen; a long press there offers "下载" (only a
// photo that has loaded is saved) and "分享". The photo's comments fill the rest of the page.
class ZRRarUzudOvoPhotoDetailViewController : public ZRAppBaseViewController, public platform::ActionSheetDelegate {
    Q_OBJECT
    Q_PROPERTY(ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo READ photoInfo WRITE setPhotoInfo)
public:
    static inline const QString NotLoadedTip = QStringLiteral("图片加载失败，无法保存图片");
    static inline const QString SavedTip = QStringLiteral("图片已保存到相册。");
    static inline const QString SaveFailedTip = QStringLiteral("图片保存失败。");
    static inline const QString CommentCellIdentifier = QStringLiteral("RarUzudOvoCommentTableViewCellIdentifier");

    Q_INVOKABLE explicit ZRRarUzudOvoPhotoDetailViewController(QObject* parent = nullptr);
    static ZRRarUzudOvoPhotoDetailViewController* initPhotoDetailWithPhotoInfo(
        const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo);

    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    void setPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo) { m_photoInfo = photoInfo; }
    ZRRarUzudOvoOperationStore* operationStore();
    // Saves a picture to the album with the page's tip of the outcome; "图片加载失败，无法保存图片"
    // for no picture or an empty one.
    static void saveImageToAlbum(GWAppBaseViewController* page, const QImage& image);

    // The comment part under the photo, made when the view loads.
    ZRRarUzudOvoPhotoComments* comments() const { return m_comments; }
    platform::Button* praiseButton() const { return m_praiseButton; }
    platform::Button* collectButton() const { return m_collectButton; }
    platform::ImageView* photoImageView() const { return m_photoImageView; }
    platform::ImageView* imageDownloadView() const { return m_imageDownloadView; }
    platform::LongPressGestureRecognizer* longPressGesture() const { return m_longPressGesture; }
    // Whether the full-screen viewer holds the photo itself (not its placeholder).
    bool isPhotoLoaded() const { return m_photoLoaded; }

    void praiseButtonAction();
    void collectButtonAction();
    void photoImageViewSinglTapAction();
    void buttonpress1();
    void longButtonpress1();
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;

protected:
    void viewDidLoad() override;

private:
    void makeViewer();

    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    ZRRarUzudOvoOperationStore* m_operationStore = nullptr;
    QPointer<platform::Button> m_praiseButton;
    QPointer<platform::Button> m_collectButton;
    QPointer<platform::ImageView> m_photoImageView;
    QPointer<platform::ImageView> m_imageDownloadView;
    QPointer<platform::Button> m_imageDownloadButton;
    platform::LongPressGestureRecognizer* m_longPressGesture = nullptr;
    bool m_photoLoaded = false;
    QPointer<ZRRarUzudOvoPhotoComments> m_comments;
};
