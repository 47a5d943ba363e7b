#pragma once

#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <QPointer>

class QNMainAd_listView;

namespace platform {
class TableView;
}

// The module shell's component showcase: one list with the advert carousel as its header, the
// home coupon strip as its only row and the radio dial widget as its footer; the small player
// bar shows at the top once the list has scrolled past its height. The coupon strip and the two
// player widgets belong to other features and are made through the object registry by their
// class names ("QNMainCouponView", "QNAudioPlayWidget", "QNAudioPlaySmallWidget"): while one is
// not registered its place stays empty (no row without the coupon strip).
class QNCustomViewController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int WidgetHeight = 120;
    static constexpr int SmallWidgetHeight = 44;
    // Where the page's content starts: below the status and navigation bars.
    static constexpr int ContentTop = 64;

    Q_INVOKABLE explicit QNCustomViewController(QObject* parent = nullptr);
    ~QNCustomViewController() override;

    platform::TableView* tableView();
    QNMainAd_listView* adListView();
    QWidget* couponView();
    QWidget* widget();
    QWidget* smallWidget();

    int numberOfRowsInSection(platform::TableView* tableView, int section) override;
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView* tableView,
                                                   const platform::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(platform::TableView* tableView,
                                                  const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ScrollView* scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    QWidget* makeWidget(const QString& className, const QRect& frame);

    QPointer<platform::TableView> m_tableView;
    QPointer<QNMainAd_listView> m_adListView;
    QPointer<QWidget> m_couponView;
    QPointer<QWidget> m_widget;
    QPointer<QWidget> m_smallWidget;
    bool m_couponViewMade = false;
    bool m_widgetMade = false;
    bool m_smallWidgetMade = false;
};
