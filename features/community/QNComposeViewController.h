#pragma once

#include "base/QNTextView.h"
#include "features/community/QNCheckColumnView.h"
#include "features/community/QNColumnButton.h"
#include "features/community/QNComposePhotosView.h"
#include "features/community/QNGetAddressButton.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/ImagePickerController.h"
#include "platform/ViewController.h"
#include "services/station/QNColumn.h"

#include <QLabel>
#include <QPointer>

namespace platform {
class BarButtonItem;
}

// "我要爆料": the user picks a column, types 5 to 1000 characters, may add the place and up to three
// photos, and sends it all in one multipart upload to "community/send_content" (taken without
// the signed headers): the compact JSON text of the report as "json", then each photo as
// "filedata" ("%.0f.jpg" of the second it is encoded in, JPEG quality 3 of 100). An answer with
// "ret" 0 shows its "desp" and closes the page; a refusal shows its "desp" as an error and a
// failed upload its description, and the page keeps everything the user entered. The back item
// closes the page without asking.
class QNComposeViewController : public platform::ViewController,
                                public QNCheckColumnViewDelegate,
                                public QNComposePhotosDelegate,
                                public QNGetAddressButtonDelegate,
                                public platform::ActionSheetDelegate,
                                public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("我要爆料");
    static constexpr int MinimumLength = 5;
    static constexpr int MaximumLength = 1000;
    static constexpr int JpegQuality = 3;
    static constexpr double PickerAnimationSeconds = 1.0;

    Q_INVOKABLE explicit QNComposeViewController(QObject* parent = nullptr);

    QNColumnButton* columnButton() const { return m_columnButton; }
    QNCheckColumnView* checkView() const { return m_checkView; }
    QList<QNColumn> columns() const { return m_columns; }
    QWidget* cover() const { return m_cover; }
    QNTextView* textView() const { return m_textView; }
    QNGetAddressButton* localBtn() const { return m_localBtn; }
    QNComposePhotosView* photosView() const { return m_photosView; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QString locationName() const { return m_locationName; }
    QString longitude() const { return m_longitude; }
    QString latitude() const { return m_latitude; }
    platform::BarButtonItem* sendItem() const;
    platform::BarButtonItem* backItem() const;

    void cancelCompose();
    void send();
    void sendCommunity();
    void checkColumn();
    void columnsForButton();
    void addColumn();
    void getLocalNameByLocalBtnClick();
    void openPicture(platform::ImagePickerController::SourceType sourceType);
    void textViewDidChange();
    // Enables the send item exactly for 5 to 1000 UTF-16 units of text.
    void applySendRule();

    // The "json" part: the compact JSON text of the report.
    QByteArray reportJson() const;

    void checkColumnViewWithBtnTag(int tag, const QString& columnId, const QString& title) override;
    void addImageForCheck() override;
    void getDetailLocationWithName(const QString& name, const QString& longitude, const QString& latitude) override;
    void locationButtonDidClearLocation(QNGetAddressButton* button) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                    const QImage& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;

protected:
    void viewDidLoad() override;

private:
    void setupNavBar();
    void setupInputView();
    void closePicker();
    void uploadAnswered(const QByteArray& body, bool transportFailed, const QString& failure);

    QPointer<QNColumnButton> m_columnButton;
    QPointer<QNCheckColumnView> m_checkView;
    QList<QNColumn> m_columns;
    QPointer<QWidget> m_cover;
    QPointer<QNTextView> m_textView;
    QPointer<QNGetAddressButton> m_localBtn;
    QPointer<QNComposePhotosView> m_photosView;
    QPointer<QLabel> m_hintLabel;
    QString m_locationName;
    QString m_longitude;
    QString m_latitude;
};
