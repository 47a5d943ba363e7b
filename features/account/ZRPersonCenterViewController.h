#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/OutlinedLabel.h"
#include "platform/TableView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QPointer>

// What the person-centre tabs of both editions share: a header over a picture with the page's
// own transparent bar (title and settings button), the user's portrait and name or the login
// and register buttons, the list below, and the login and register pages, whose completion pops
// them once a user is there.
class ZRPersonCenterViewController : public GWAppBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
    Q_OBJECT
public:
    ~ZRPersonCenterViewController() override;

    QWidget* customNavigationBar() const { return m_customNavigationBar; }
    QLabel* customNavigationBarTitle() const { return m_barTitle; }
    platform::Button* settingButton() const { return m_settingButton; }
    platform::ImageView* headProtraitImageView() const { return m_headProtraitImageView; }
    platform::OutlinedLabel* nameLabel() const { return m_nameLabel; }
    platform::Button* loginButton() const { return m_loginButton; }
    platform::Button* registerButton() const { return m_registerButton; }
    platform::OutlinedLabel* loginLabel() const { return m_loginLabel; }
    platform::OutlinedLabel* registerLabel() const { return m_registerLabel; }
    platform::TableView* personInfoListTableView() const { return m_personInfoListTableView; }

    void prepareForSegue(platform::StoryboardSegue& segue, QObject* sender) override;
    // The settings storyboard's initial page, pushed with the bottom bar hidden.
    void settingButtonSelected();

protected:
    ZRPersonCenterViewController(const QString& registerSegue, const QString& settingStoryboard,
                                 const QColor& barTintColor, QObject* parent = nullptr);

    // Builds the header and the list (decorated as both editions draw them); the list's rows
    // are the subclass's. Call from viewDidLoad first.
    void decorate();
    QWidget* headerView() const { return m_headerView; }
    // The header's portrait, name, login and register views for either state.
    void showHeaderLoggedIn(bool loggedIn);
    // The portrait from iconUrl, with the default portrait until it arrives.
    void loadHeadProtrait();
    // Lays out the header's controls; subclasses place their own after calling it.
    virtual void layoutHeader();
    // Asks for the remote parameters; the answer replaces relevantParamInfo, a failure calls
    // failed (when given).
    void requestRelevantParams(std::function<void()> failed = {});

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    QString m_registerSegue;
    QString m_settingStoryboard;
    QColor m_barTintColor;
    QPointer<QWidget> m_headerView;
    QPointer<QWidget> m_customNavigationBar;
    QPointer<QLabel> m_barTitle;
    QPointer<platform::Button> m_settingButton;
    QPointer<QWidget> m_headProtraitFrame;
    QPointer<platform::ImageView> m_headProtraitImageView;
    QPointer<platform::OutlinedLabel> m_nameLabel;
    QPointer<platform::Button> m_loginButton;
    QPointer<platform::Button> m_registerButton;
    QPointer<platform::OutlinedLabel> m_loginLabel;
    QPointer<platform::OutlinedLabel> m_registerLabel;
    QPointer<platform::TableView> m_personInfoListTableView;
};
