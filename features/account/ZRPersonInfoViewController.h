#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/ActionSheetDelegate.h"
#include "platform/Button.h"
#include "platform/Error.h"
#include "platform/ImagePickerControllerDelegate.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

// What the profile pages of both editions share: the rows in the settings list cell, the
// portrait sheet ("从相册上传", "拍照上传") with a square-cropping picker, the portrait's upload
// (scaled into a square of the edition's side) and save, and the logout button.
class ZRPersonInfoViewController : public GWAppBaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::ActionSheetDelegate,
                                   public platform::ImagePickerControllerDelegate {
    Q_OBJECT
public:
    static constexpr int PortraitSheetTag = 2000;
    static constexpr int SexSheetTag = 2001;

    ~ZRPersonInfoViewController() override;

    platform::TableView* modifyTableView() const { return m_modifyTableView; }
    platform::Button* quitButton() const { return m_quitButton; }
    QList<ZRPersonCeterTableViewCellData> cellDataArray() const { return m_cellDataArray; }

    virtual void quitButtonTouched() = 0;
    // Scales, uploads and saves a picked portrait.
    void uploadHeadProtrait(const QImage& image);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void actionSheetClickedButtonAtIndex(platform::ActionSheet* actionSheet, int buttonIndex) override;
    void imagePickerControllerDidFinishPickingImage(platform::ImagePickerController* picker,
                                                    const QImage& image) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController* picker) override;

protected:
    explicit ZRPersonInfoViewController(int portraitSide, QObject* parent = nullptr);
    void viewDidLoad() override;

    virtual void creatCellData() = 0;
    // The address the save request sends for the stored image's absolute address.
    virtual QString savedIconURL(const QString& absoluteAddress) const = 0;
    // The page's answer to a saved portrait, after the loading view is gone and iconUrl is set.
    virtual void headProtraitSaved() = 0;
    // The tip of a failed upload or save; empty for none.
    virtual QString uploadFailureTip(const platform::Error& error, bool saving) const = 0;
    virtual void sexSheetClicked(int buttonIndex) { (void)buttonIndex; }

    void setCellDataArray(const QList<ZRPersonCeterTableViewCellData>& rows) { m_cellDataArray = rows; }
    void reloadRows();
    void showPortraitSheet();
    // The current user's collected news to their file (named after their mobile).
    static void writeCollectedNews();
    // Pops this page off its navigation controller, animated.
    void popPage();

private:
    void showImagePicker(bool photoLibrary);

    int m_portraitSide;
    QPointer<platform::TableView> m_modifyTableView;
    QPointer<platform::Button> m_quitButton;
    QList<ZRPersonCeterTableViewCellData> m_cellDataArray;
};
