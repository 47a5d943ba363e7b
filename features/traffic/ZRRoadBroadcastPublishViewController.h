#pragma once

#include "base/ZRAppBaseViewController.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/AssetsPickerController.h"
#include "platform/Button.h"
#include "platform/ImagePickerController.h"
#include "platform/ImageView.h"
#include "platform/LocationManager.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/TextView.h"
#include "platform/TextViewDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>

// "路况发布": a logged-in user's report of a road: one of six statuses (tiles), a direction, a
// text of up to 140 typed characters that starts with "status direction", the place found by
// locating the device (or given by the opener), and up to 6 photos. Photos are fitted into
// 640 x 640, sent as JPEG at quality 0.5, and the report goes out with their file paths in order.
// Choosing a status or a direction rewrites only the leading "status direction" of the text.
class ZRRoadBroadcastPublishViewController : public ZRAppBaseViewController,
                                             public platform::LocationManagerDelegate,
                                             public platform::ActionSheetDelegate,
                                             public platform::AssetsPickerControllerDelegate,
                                             public platform::ImagePickerControllerDelegate,
                                             public platform::TextViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString roadCondition READ roadCondition WRITE setRoadCondition)
    Q_PROPERTY(QString locationString READ locationString WRITE setLocationString)
public:
    static constexpr int MaximumPhotos = 6;
    static constexpr int MaximumTypedLength = 140;
    static inline const QString RefreshNotification = QStringLiteral("RefreshZRRoadBroadcastMainViewController");

    explicit ZRRoadBroadcastPublishViewController(QObject* parent = nullptr);
    ~ZRRoadBroadcastPublishViewController() override;

    QString roadCondition() const { return m_roadCondition; }
    void setRoadCondition(const QString& label) { m_roadCondition = label; }
    QString locationString() const { return m_locationString; }
    void setLocationString(const QString& place) { m_locationString = place; }

    // "顺畅" "1" … "警察执法" "6"; none for any other label.
    static QString roadConditionStatus(const QString& label);
    // The text with its leading "status direction" replaced by the given one (or put in front).
    static QString rewrittenText(const QString& text, const QString& status, const QString& direction);

    QList<platform::Button*> statusTiles() const { return m_statusTiles; }
    QList<platform::Button*> directionButtons() const { return m_directionButtons; }
    platform::Button* preDirecteButton() const { return m_preDirecteButton; }
    platform::ImageView* roadConditionSelectedImageView() const { return m_selectedMark; }
    platform::TextView* publishTextView() const { return m_publishTextView; }
    platform::TextField* locationTextField() const { return m_locationTextField; }
    platform::Button* reloadLocationButton() const { return m_reloadLocationButton; }
    platform::Button* publishButton() const { return m_publishButton; }
    platform::Button* addPhotoButton() const { return m_addPhotoButton; }
    QWidget* imagesContainerView() const { return m_imagesContainerView; }
    QList<QImage> thumbnailPhotoArray() const { return m_thumbnails; }
    QList<QImage> fullScreenPhotoArray() const { return m_fullScreen; }
    QList<platform::ImageView*> photoImageViewArray() const { return m_photoViews; }
    platform::LocationManager* locationManager();

    void roadConditionAction(platform::Button* tile);
    void directorySelectButtonAction(platform::Button* direction);
    void reloadLocationAction();
    void publishButtonAction();
    void addPhotoButtonAction();
    void deletePhotoAction(int index);
    // Whether the text view takes a change of the range to the replacement.
    bool textViewShouldChangeTextInRange(platform::TextView* textView, int location, int length,
                                         const QString& text) override;

    void didUpdateLocations(platform::LocationManager* manager, const QList<QGeoPositionInfo>& locations) override;
    void didFailWithError(platform::LocationManager* manager, const platform::Error& error) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void assetsPickerDidSelectAssets(platform::AssetsPickerController* picker,
                                     const QList<platform::PickedAsset>& assets) override;
    void assetsPickerDidCancel(platform::AssetsPickerController* picker) override;
    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                    const QImage& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QString directionLabel() const;
    void rewriteText();
    void placeMark(platform::Button* tile);
    void layoutPhotos();
    void sendReport(const QStringList& picturePaths, bool withPhotos);

    QString m_roadCondition;
    QString m_locationString;
    QList<QImage> m_thumbnails;
    QList<QImage> m_fullScreen;
    QList<platform::ImageView*> m_photoViews;
    QList<platform::Button*> m_statusTiles;
    QList<platform::Button*> m_directionButtons;
    QPointer<platform::Button> m_preDirecteButton;
    QPointer<platform::ImageView> m_selectedMark;
    QPointer<platform::TextView> m_publishTextView;
    QPointer<platform::TextField> m_locationTextField;
    QPointer<platform::Button> m_reloadLocationButton;
    QPointer<platform::Button> m_publishButton;
    QPointer<platform::Button> m_addPhotoButton;
    QPointer<platform::ScrollView> m_scrollview;
    QPointer<QWidget> m_contextView;
    QPointer<QWidget> m_imagesContainerView;
    platform::LocationManager* m_locationManager = nullptr;
};
