#pragma once

#include "app/QNMainAd_listModel.h"
#include "base/CycleScrollView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {
class ActivityIndicatorView;
class ViewController;
} // namespace platform

// The advert carousel at the top of the module shell's showcase: a 16:9 strip paging through
// advert pictures with their titles every 1.6 seconds, opening on a tap the station page the
// advert points to. It starts with a built-in sample list one second after it is made;
// reloadDataSource() replaces it with the station's advert list ("main/ad_list").
class QNMainAd_listView : public QWidget {
    Q_OBJECT
public:
    static constexpr double PageInterval = 1.6;
    static inline const QString AdListModulePath = QStringLiteral("main/ad_list");
    // The titles of the nine sample adverts, one per jump type 0 to 8.
    static const QStringList& sampleTitles();

    // An empty frame takes the main screen's width and 9/16 of it as height.
    explicit QNMainAd_listView(const QRect& frame = {}, QWidget* parent = nullptr);
    ~QNMainAd_listView() override;

    QList<QNMainAd_listModel> adverts() const { return m_adverts; }
    CycleScrollView* carousel() const { return m_carousel; }
    platform::ActivityIndicatorView* indicator() const { return m_indicator; }

    void reloadDataSourceTest();
    void reloadDataSourceTestStart();
    void reloadDataSource();
    // Opens the page of the advert at index.
    void tapAction(int index);
    // The page an advert opens (owned by the caller), or nullptr for a jump type without one.
    static platform::ViewController* pageForAdvert(const QNMainAd_listModel& advert);
    static void push(platform::ViewController* controller);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildCarousel();

    QList<QNMainAd_listModel> m_adverts;
    platform::ActivityIndicatorView* m_indicator = nullptr;
    QPointer<CycleScrollView> m_carousel;
};
