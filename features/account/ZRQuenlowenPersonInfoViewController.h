#pragma once

#include "features/account/ZRPersonInfoViewController.h"
#include "platform/Notification.h"

// The city edition's profile page: portrait, password, sex, age and invitation code; the sex
// is changed at once through the server; logout clears the user after writing their collected
// news.
class ZRQuenlowenPersonInfoViewController : public ZRPersonInfoViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRQuenlowenPersonInfoViewController(QObject* parent = nullptr);
    ~ZRQuenlowenPersonInfoViewController() override;

    QString sexString() const { return m_sexString; }
    // The sex as the page names it: "男" or "女" as they are, and a server's code by the sex
    // sheet's order (0 "男", 1 "女"); anything else as it is.
    static QString sexText(const QString& gender);

    void quitButtonTouched() override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void creatCellData() override;
    QString savedIconURL(const QString& absoluteAddress) const override { return absoluteAddress; }
    void headProtraitSaved() override;
    QString uploadFailureTip(const platform::Error& error, bool saving) const override;
    void sexSheetClicked(int buttonIndex) override;

private:
    void OnRefreshPersonInfoView(const platform::Notification& notification);

    QString m_sexString;
};
