#pragma once

#include "platform/ActionSheetDelegate.h"
#include "platform/ImagePickerControllerDelegate.h"
#include "platform/TabBarController.h"
#include "platform/TabBarControllerDelegate.h"

#include <QImage>
#include <QPointer>
#include <memory>

class ZRAppItem;

namespace platform {
class Button;
}

// The photo section: five tabs (recent, topics, the raised take-photo button, hot, the user's
// own). The middle tab is never selected: it and the button ask for a picture source, and the
// picked photo, fitted into 640 × 960 turned to its orientation, goes to the publishing page.
class ZRRarUzudOvoTabBarViewController : public platform::TabBarController,
                                         public platform::TabBarControllerDelegate,
                                         public platform::ActionSheetDelegate,
                                         public platform::ImagePickerControllerDelegate {
    Q_OBJECT
    Q_PROPERTY(std::shared_ptr<ZRAppItem> appItem READ appItem WRITE setAppItem)
public:
    static inline const QString SourceSheetTitle = QStringLiteral("选择图片来源");
    static inline const QString PublishIdentifier = QStringLiteral("RarUzudOvoPhotoPublishViewControllerID");
    static constexpr int CentreIndex = 2;

    Q_INVOKABLE explicit ZRRarUzudOvoTabBarViewController(QObject* parent = nullptr);

    std::shared_ptr<ZRAppItem> appItem() const { return m_appItem; }
    void setAppItem(std::shared_ptr<ZRAppItem> appItem) { m_appItem = std::move(appItem); }

    platform::Button* centerButton();
    void centerButtonClicked();
    // The picked photo fitted into 640 × 960, the box turned to the photo's orientation.
    static QImage publishingImage(const QImage& picked);

    bool shouldSelectViewController(platform::TabBarController* tabBarController,
                                    platform::ViewController* viewController) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController* picker,
                                                            const QVariantMap& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    // The tab bar is raised over each newly selected page; the centre button goes back above it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCenterButton();
    void openPublishing(const QImage& image);

    std::shared_ptr<ZRAppItem> m_appItem;
    QPointer<platform::Button> m_centerButton;
};
