#pragma once

#include "features/account/ZRPersonCenterViewController.h"
#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/Notification.h"
#include "services/platformserver/ZRBalanceQuiryInfo.h"
#include "services/platformserver/ZRSkelboJiFenInfo.h"
#include "services/platformserver/ZRflowQueryInfo.h"

#include <optional>

// The product line's person centre tab: the user's portrait, name and level, and nine rows
// holding the answers of four telecom queries (payment balance, phone bill, mobile data,
// telecom points), the partners' web pages and the violation query. Each login notification
// sends the four queries, the daily sign-in and the push registration; the rows fill in as the
// answers arrive, in any order.
class ZRPellowmarchPersonCenterViewController : public ZRPersonCenterViewController {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ZRPellowmarchPersonCenterViewController(QObject* parent = nullptr);
    ~ZRPellowmarchPersonCenterViewController() override;

    QLabel* rankLabel() const { return m_rankLabel; }
    QList<ZRPersonCeterTableViewCellData> cellDataArray() const { return m_cellDataArray; }
    std::optional<QString> balanceCharges() const { return m_balanceCharges; }
    std::optional<QString> flowBalance() const { return m_flowBalance; }
    std::optional<QString> qpmCharges() const { return m_qpmCharges; }
    std::optional<QString> skelboJiFen() const { return m_skelboJiFen; }

    // The rows' texts of the telecom answers.
    static QString qpmChargesText(const QVariant& balance);
    static QString balanceChargesText(const ZRBalanceQuiryInfo& info);
    static QString flowBalanceText(const QList<ZRflowQueryInfo>& packages);
    static QString skelboJiFenText(const ZRSkelboJiFenInfo& info);
    // The address of a partner page row (1, 2, 3, 6, 8); empty for the other rows.
    static QString webPageAddress(int row);

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void layoutHeader() override;

private:
    void loginSuccessfulReturnOperation(const platform::Notification& notification);
    void quitLoginSuccessfulReturnOperation(const platform::Notification& notification);
    void modifyHeadProtraitSuccessfulReturnOperation(const platform::Notification& notification);
    void modifyModifyNameSuccessfulReturnOperation(const platform::Notification& notification);
    void sendAccountQueries();
    // Rebuilds the nine rows from the four texts and reloads the list.
    void creatCellData();
    void setTelecomText(std::optional<QString> ZRPellowmarchPersonCenterViewController::*field, const QString& text);
    void openViolationQueries();

    QPointer<QLabel> m_rankLabel;
    QList<ZRPersonCeterTableViewCellData> m_cellDataArray;
    std::optional<QString> m_balanceCharges;
    std::optional<QString> m_flowBalance;
    std::optional<QString> m_qpmCharges;
    std::optional<QString> m_skelboJiFen;
};
