#pragma once

#include "features/account/ZRPersonCenterViewController.h"
#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/Notification.h"

// The city edition's person centre tab: the user's portrait, name, points and invitation code
// (or the login and register buttons), and a list opening the profile, the message centre and
// the user's coupons, reports, favourites and collected news. The header follows the account
// notifications; the points are asked for on every load and appearance.
class ZRQuenlowenPersonCenterViewController : public ZRPersonCenterViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRQuenlowenPersonCenterViewController(QObject* parent = nullptr);
    ~ZRQuenlowenPersonCenterViewController() override;

    platform::Button* scoreButton() const { return m_scoreButton; }
    platform::Button* yaoqingCodeLabel() const { return m_yaoqingCodeLabel; }
    platform::Button* perShareBtnLabel() const { return m_perShareBtnLabel; }
    QList<QList<ZRPersonCeterTableViewCellData>> cellDataArray() const { return m_cellDataArray; }
    // Header constants chosen by the screen's pixel size.
    int pertopjuli() const { return m_pertopjuli; }
    int scorewidth() const { return m_scorewidth; }
    int yaoqingWidth() const { return m_yaoqingWidth; }
    int scoreTop() const { return m_scoreTop; }
    int yaoqingTop() const { return m_yaoqingTop; }

    // The invitation link of a code.
    static QString invitationLink(const QString& code);

    void OnYaoqingClickTo();
    void registerButtonTouched();
    void scoreButtonTouched();
    void GetScoreInfo();

    int numberOfSectionsInTableView(platform::TableView* tableView) override;
    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void layoutHeader() override;

private:
    void loginSuccessfulReturnOperation(const platform::Notification& notification);
    void quitLoginSuccessfulReturnOperation(const platform::Notification& notification);
    void getPointsSuccessfulReturnOperation(const platform::Notification& notification);
    void modifyHeadProtraitSuccessfulReturnOperation(const platform::Notification& notification);
    void OnGetUserSpreadCode(const platform::Notification& notification);
    void showPoints();
    void showSpreadCode();
    void setInvitationTitle(const QString& title);
    void chooseHeaderConstants();

    QPointer<platform::Button> m_scoreButton;
    QPointer<platform::Button> m_yaoqingCodeLabel;
    QPointer<platform::Button> m_perShareBtnLabel;
    QList<QList<ZRPersonCeterTableViewCellData>> m_cellDataArray;
    int m_pertopjuli = 60;
    int m_scorewidth = 0;
    int m_yaoqingWidth = 0;
    QFont m_invitationFont;
    int m_scoreTop = 10;
    int m_yaoqingTop = 10;
};
