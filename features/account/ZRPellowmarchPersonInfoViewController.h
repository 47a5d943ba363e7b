#pragma once

#include "features/account/ZRPersonInfoViewController.h"

// The product line's profile page: portrait, nickname and password; logout keeps the user's
// record for the next login with automatic login switched off.
class ZRPellowmarchPersonInfoViewController : public ZRPersonInfoViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRPellowmarchPersonInfoViewController(QObject* parent = nullptr);

    void quitButtonTouched() override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void creatCellData() override;
    // The path of the stored image (the whole text when it has none).
    QString savedIconURL(const QString& absoluteAddress) const override;
    void headProtraitSaved() override;
    QString uploadFailureTip(const platform::Error& error, bool saving) const override;
};
