#pragma once

#include "features/photos/RarUzudOvoPhotoCellButtonDelegate.h"
#include "features/photos/ZRRarUzudOvoSharedPhotoInfo.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"

#include <QMetaObject>
#include <QUrl>
#include <functional>

class QLabel;
class ZRRarUzudOvoOperationStore;

namespace platform {
class Button;
class ImageView;
class ViewController;
} // namespace platform

// The row of one shared photo in the photo lists: the publisher's round head picture, name and
// time, the text, the photo, the place and a bar of collect, praise, comment and share. Praise
// and collect change the shared photo at once and send the request in the background; the
// buttons follow the photo's flags and counters wherever they change. Comment goes to the
// delegate; share opens the share sheet with the text and the picture shown.
class ZRRarUzudOvoNewTableViewCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("CellIdentifier");

    Q_INVOKABLE explicit ZRRarUzudOvoNewTableViewCell(Style style = Style::Default,
                                                      const QString& reuseIdentifier = CellIdentifier,
                                                      QWidget* parent = nullptr);
    ~ZRRarUzudOvoNewTableViewCell() override;

    RarUzudOvoPhotoCellButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RarUzudOvoPhotoCellButtonDelegate* delegate) { m_delegate.set(delegate); }
    ZRRarUzudOvoSharedPhotoInfo::Pointer photoInfo() const { return m_photoInfo; }
    ZRRarUzudOvoOperationStore* operationStore();

    void configureForPhotoInfo(const ZRRarUzudOvoSharedPhotoInfo::Pointer& photoInfo);
    // The row height for a photo on the current screen: H × 0.3 + 75 + max(t + 32, 48), t the
    // height of the text in 12-pixel type for the width W − 76.
    static double cellHeightWithPhotoData(const ZRRarUzudOvoPhotoInfo& photoInfo);
    void readjustPositionWithPhotoContext(const QString& context);
    // Loads the address into the view over a placeholder of its size; callback gets the picture.
    static void setImageInImageView(platform::ImageView* imageView, const QUrl& url,
                                    const std::function<void(const QImage&)>& completedBlock = {});

    void praiseButtonAction();
    void collectButtonAction();
    void commentButtonAction();
    void shareButtonAction();

    // The height of a text wrapped in 12-pixel type for a width (0 for no text).
    static double textHeight(const QString& text, double width);
    // A label of the photo rows: system font of that size, colour, alignment (centred vertically).
    static QLabel* createLabelWithTextColor(QWidget* parent, const QColor& color, int fontSize,
                                            Qt::Alignment alignment);
    // A button of the photo rows: orange background, the image for the normal state and the
    // selected image (if any) for the selected state, 12-pixel title, image and title drawn 3
    // pixels apart.
    static platform::Button* createButtonWithImage(QWidget* parent, const QString& image, const QString& selectedImage);

    // The page that shows the row: the nearest page up the row's ancestors.
    platform::ViewController* viewController() const;

    platform::ImageView* headerImageView() const { return m_headerImageView; }
    QLabel* tellPhoneNumLabel() const { return m_tellPhoneNumLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* contextLabel() const { return m_contextLabel; }
    platform::ImageView* photoImageView() const { return m_photoImageView; }
    QLabel* locationLabel() const { return m_locationLabel; }
    QWidget* buttonView() const { return m_buttonView; }
    platform::Button* collectButton() const { return m_collectButton; }
    platform::Button* praiseButton() const { return m_praiseButton; }
    platform::Button* commentButton() const { return m_commentButton; }
    platform::Button* shareButton() const { return m_shareButton; }

private:
    void addObserverToPhotoInfo();
    void removeObserverFromPhotoInfo();

    platform::WeakDelegate<RarUzudOvoPhotoCellButtonDelegate> m_delegate;
    ZRRarUzudOvoSharedPhotoInfo::Pointer m_photoInfo;
    QList<QMetaObject::Connection> m_observations;
    ZRRarUzudOvoOperationStore* m_operationStore = nullptr;

    platform::ImageView* m_headerImageView = nullptr;
    QLabel* m_tellPhoneNumLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_contextLabel = nullptr;
    platform::ImageView* m_photoImageView = nullptr;
    platform::ImageView* m_locationImageView = nullptr;
    QLabel* m_locationLabel = nullptr;
    QWidget* m_buttonView = nullptr;
    platform::Button* m_collectButton = nullptr;
    platform::Button* m_praiseButton = nullptr;
    platform::Button* m_commentButton = nullptr;
    platform::Button* m_shareButton = nullptr;
    QLabel* m_lineLabel = nullptr;
};
