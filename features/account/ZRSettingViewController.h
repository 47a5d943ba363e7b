#pragma once

#include "base/GWAppBaseViewController.h"
#include "features/account/ZRPersonCeterTableViewCellData.h"
#include "platform/MessageComposeViewController.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

// The settings page of both editions: feedback, sharing with friends, about, and in the city
// edition the 3G data switch. The editions differ in the share row (the city edition composes a
// text message, the product line opens the share page), in the about address and in the rows.
class ZRSettingViewController : public GWAppBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public platform::MessageComposeViewControllerDelegate {
    Q_OBJECT
public:
    enum class Edition { City, ProductLine };

    ~ZRSettingViewController() override;

    Edition edition() const { return m_edition; }
    QList<ZRPersonCeterTableViewCellData> cellDataArray() const;
    // The about page's address with the edition's query, its values inserted as they are.
    static QString aboutAddress(Edition edition);

    platform::TableView* tableView() const { return m_tableView; }

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;
    void messageComposeViewControllerDidFinishWithResult(
        platform::MessageComposeViewController* controller,
        platform::MessageComposeViewController::Result result) override;

protected:
    explicit ZRSettingViewController(Edition edition, QObject* parent = nullptr);
    void viewDidLoad() override;

private:
    void shareRowSelected();
    void openLogin();
    void openAbout();

    Edition m_edition;
    QPointer<platform::TableView> m_tableView;
};
