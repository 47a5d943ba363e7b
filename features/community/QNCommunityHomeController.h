#pragma once

#include "base/QNBaseViewController.h"
#include "features/community/QNCommunityMenuView.h"
#include "features/community/QNCommunityModelController.h"
#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "services/station/QNColumn.h"

#include <QPointer>

class QNCommunityDataController;

// "爆料社区": the column menu along the top and, below it, one page of reports per column in a
// sideways-paging area; the chosen tab and the page shown follow each other. Without columns (the
// request failed: "网络不给力!", or none came) there are no tabs and no pages. The floating
// compose button opens the compose page, presented in a navigation controller of its own, for a
// logged-in user and the login page for anyone else.
class QNCommunityHomeController : public QNBaseViewController,
                                  public platform::ScrollViewDelegate,
                                  public QNCommunityMenuViewDelegate {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("爆料社区");

    Q_INVOKABLE explicit QNCommunityHomeController(QObject* parent = nullptr);

    QNCommunityMenuView* menuView();
    platform::ScrollView* scrollView();
    platform::Button* composeBtn();
    QNCommunityModelController* modelController() const { return m_modelController; }
    QList<QNCommunityDataController*> columnPages() const;
    QWidget* contentView() const { return m_contentView; }

    void reloadDataSourceMenu();
    void composeCommunity();

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;
    void communityMenuViewCurrentPage(QNCommunityMenuView* menuView, int currentPage) override;

    // The compose button's place: centred, its bottom 15 points above the screen's bottom edge.
    static QRect composeButtonFrame(const QSize& buttonSize);
    // Presents the compose page over a page, in a navigation controller of its own.
    static void presentCompose(platform::ViewController* page);

protected:
    void viewDidLoad() override;

private:
    QPointer<QWidget> m_contentView;
    QPointer<QNCommunityMenuView> m_menuView;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::Button> m_composeBtn;
    QPointer<QNCommunityModelController> m_modelController;
};
