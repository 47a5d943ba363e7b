#pragma once

#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>

class QFileDialog;

namespace platform {

class AssetsPickerController;

// One picked photo: its full-screen image and its own thumbnail.
struct PickedAsset {
    QImage fullScreenImage;
    QImage thumbnail;
};

// Told what the user picked (one photo or several), or that the picker was cancelled; the
// delegate leaves the picker.
class AssetsPickerControllerDelegate {
public:
    virtual ~AssetsPickerControllerDelegate() = default;
    virtual void assetsPickerDidSelectAssets(AssetsPickerController* picker, const QList<PickedAsset>& assets) = 0;
    virtual void assetsPickerDidCancel(AssetsPickerController* picker) = 0;
};

// The phone's multi-photo picker, pushed by a page: picture files chosen in a file dialog (the
// user's pictures folder), at most maximumNumberOfSelection of them (the first readable pictures
// chosen).
class AssetsPickerController : public ViewController {
    Q_OBJECT
public:
    static constexpr int ThumbnailSide = 150;

    explicit AssetsPickerController(QObject* parent = nullptr);
    ~AssetsPickerController() override;

    int maximumNumberOfSelection() const { return m_maximum; }
    void setMaximumNumberOfSelection(int maximum) { m_maximum = maximum; }
    AssetsPickerControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AssetsPickerControllerDelegate* delegate) { m_delegate.set(delegate); }

    QFileDialog* fileDialog();
    // The user's choice of files: files that are no readable pictures are dropped first, then the
    // first maximum pictures go to the delegate; one tip names what was left out. A choice
    // without any picture leaves the dialog up.
    void pickFiles(const QStringList& paths);
    // The user leaves without a pick: the delegate hears of it.
    void cancel();

protected:
    void loadView() override;
    void viewWillAppear(bool animated) override;

private:
    int m_maximum = 1;
    WeakDelegate<AssetsPickerControllerDelegate> m_delegate;
    QPointer<QFileDialog> m_dialog;
};

} // namespace platform
