#pragma once

#include "base/ZRAppBaseViewController.h"
#include "features/photos/SpecialSelectViewControllerDelegate.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/TextView.h"
#include "platform/TextViewDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoSpecialInfo.h"

#include <QGeoCoordinate>
#include <QImage>
#include <QPointer>
#include <optional>

class QLabel;
class QNPlaceFinder;

namespace platform {
class Button;
class ImageView;
} // namespace platform

// Publishing a picked photo: its text (at most 140 characters), the place this page found (which
// the user may remove), a topic, and the social networks to post to as well. Sending uploads the
// image, then publishes the record with the uploaded paths; beside it the share kit posts the text
// and the image to the selected networks. The page stays, ready to send again.
class ZRRarUzudOvoPhotoPublishViewController : public ZRAppBaseViewController,
                                               public SpecialSelectViewControllerDelegate,
                                               public platform::TextViewDelegate,
                                               public platform::ActionSheetDelegate {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image WRITE setImage)
public:
    static inline const QString PublishTitle = QStringLiteral("发布");
    static inline const QString SendingTitle = QStringLiteral("发布中...");
    static inline const QString PublishFailedTip = QStringLiteral("发布失败,请重新发布");
    static inline const QString TooLongTip = QStringLiteral("字数超过140,请重新编辑");
    static inline const QString SelectSpecialSegue = QStringLiteral("selectSpecialSegueId");
    static constexpr int MaximumLength = 140;

    Q_INVOKABLE explicit ZRRarUzudOvoPhotoPublishViewController(QObject* parent = nullptr);
    ~ZRRarUzudOvoPhotoPublishViewController() override;

    QImage image() const { return m_image; }
    void setImage(const QImage& image) { m_image = image; }

    platform::TextView* contextTextView() const { return m_contextTextView; }
    QLabel* locationLabel() const { return m_locationLabel; }
    QLabel* specialName() const { return m_specialName; }
    platform::Button* publishButton() const { return m_publishButton; }
    platform::Button* deleteLocationButton() const { return m_deleteLocationButton; }
    // The network buttons, in the order the networks are posted to.
    QList<platform::Button*> shareButtons() const;
    QString locaitonAddress() const { return m_locaitonAddress; }
    QNPlaceFinder* placeFinder() const { return m_placeFinder; }

    void publishButtonAction();
    void locationButtonAction();
    void deleteLocationButtonAction();
    void specialPhotoSelectAction();
    // The topic picker's choice.
    void selectSpecialPhoto(const ZRRarUzudOvoPhotoSpecialInfo& special) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;
    // Authorises the network of the button, or offers to revoke it when the button is selected.
    void snsPlatformLoginClickActionWithButton(platform::Button* button, const QString& network, int tag);
    void isOauthAndTokenNotExpiredWithShareSnsPlatformName(const QString& network, platform::Button* button);

    bool textViewShouldChangeTextInRange(platform::TextView* textView, int location, int length,
                                         const QString& text) override;
    void textViewDidBeginEditing(platform::TextView* textView) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void locate();
    void ready();

    QImage m_image;
    QPointer<platform::TextView> m_contextTextView;
    QPointer<QLabel> m_locationLabel;
    QPointer<QLabel> m_specialName;
    QPointer<platform::Button> m_publishButton;
    QPointer<platform::Button> m_microblogShareButton;
    QPointer<platform::Button> m_weboShareButton;
    QPointer<platform::Button> m_douBanShareButton;
    QPointer<platform::ImageView> m_publishImage;
    QPointer<platform::Button> m_deleteLocationButton;
    QNPlaceFinder* m_placeFinder = nullptr;
    QString m_locaitonAddress;
    // This page's own fix; none after the place is removed.
    QGeoCoordinate m_coordinate;
    std::optional<ZRRarUzudOvoPhotoSpecialInfo> m_specialPhotoInfo;
};
