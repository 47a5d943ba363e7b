#pragma once

#include "features/web-news/PassAndDisplayTheChoosedContacts.h"
#include "platform/IndexPath.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <QList>
#include <QPointer>
#include <QStringList>

namespace platform {
class Button;
class TableView;
} // namespace platform

// The contact picker: one row per entry ("name-number"), ticked and unticked by a tap, "全选"
// to tick or untick them all, "保存" hands the ticked entries (in the order they were ticked)
// to the delegate and "取消" hands nothing; both close the picker. A row's check mark shows
// whether its entry is chosen.
class ChooseContactListViewController : public platform::ViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("SimlpeTableIdentifier");

    // initWithAddressBook:
    explicit ChooseContactListViewController(const QStringList& allContacts, QObject* parent = nullptr);
    ~ChooseContactListViewController() override;

    QStringList allContacts() const { return m_allContacts; }
    QStringList choosedContactPerson() const { return m_choosedContactPerson; }
    // Every index path a row cell was made for, repeats kept.
    QList<platform::IndexPath> allPath() const { return m_allPath; }
    bool isAllSelected() const { return m_isAllSelected; }
    platform::Button* selectAll() const { return m_selectAll; }
    platform::TableView* contactTableView() const { return m_contactTableView; }
    PassAndDisplayTheChoosedContacts* delegate() const { return m_delegate.get(); }
    void setDelegate(PassAndDisplayTheChoosedContacts* delegate) { m_delegate.set(delegate); }

    void save();
    void cancel();
    // The "全选" action.
    void changeImage();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(platform::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView* tableView, const platform::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void refreshCheckMarks();

    QStringList m_allContacts;
    QStringList m_choosedContactPerson;
    QList<platform::IndexPath> m_allPath;
    bool m_isAllSelected = false;
    platform::Button* m_selectAll = nullptr;
    platform::TableView* m_contactTableView = nullptr;
    QPointer<QWidget> m_header;
    platform::WeakDelegate<PassAndDisplayTheChoosedContacts> m_delegate;
};
