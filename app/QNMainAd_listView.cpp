/*
 * Keeps the advert list and rebuilds a carousel over it. Both loaders, the built-in samples and
 * the station request, follow the same path: show the indicator, refill m_adverts, then call
 * buildCarousel(), whose callbacks read the list by page index when the carousel asks. A tap runs
 * back through tapAction() and pageForAdvert(), which turns the jump type into a feature page, and
 * push() puts that page on the visible navigation stack.
 */
#include "app/QNMainAd_listView.h"

#include "app/QNPageFactory.h"
#include "base/CycleScrollView.h"
#include "base/GWImageService.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/Dispatch.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "services/station/QNCommunityParameters.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNInvestigation.h"
#include "services/station/QNTravel.h"

#include <QJsonArray>

namespace {

// The sample adverts' identifiers and address, one per jump type modulo six.
const QStringList& sampleJumpStrings()
{
    static const QStringList strings = {
        QStringLiteral("3f2a9c4e8b1d4f6a9e0c7b5d2a8f4e61"), QStringLiteral("a71c5e9d3b2f4a8c9d6e1f0b7c3a5d92"),
        QStringLiteral("5c8e2a7f9d1b4c3e8a6f0d2b9e7c1a43"), QStringLiteral("d94b1f6c2e8a4d7b9c3f5e0a1b6d8c27"),
        QStringLiteral("0e6a3d9c7f1b4e2a8d5c9b6f3a0e7d18"), QStringLiteral("https://www.example.com/activity"),
    };
    return strings;
}

} // namespace

const QStringList& QNMainAd_listView::sampleTitles()
{
    static const QStringList titles = {
        QStringLiteral("优惠券详情页"),   QStringLiteral("民意调查详情页"),           QStringLiteral("爆料社区列表页"),
        QStringLiteral("旅游各种详情页"), QStringLiteral("音视频点播或直播的详情页"), QStringLiteral("新闻详情页"),
        QStringLiteral("政务信息详情页"), QStringLiteral("路况爆料详情页"),           QStringLiteral("网络地址"),
    };
    return titles;
}

QNMainAd_listView::QNMainAd_listView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    // A frame without width or height counts as empty, and its position is dropped too. The height
    // is cut to whole pixels: a 375 wide screen gives 375 * 0.0625 * 9 = 210.9, so 210.
    if (frame.isEmpty()) {
        const int width = platform::Screen::mainScreen().size().width();
        setGeometry(0, 0, width, int(width * 0.0625 * 9));
    } else {
        setGeometry(frame);
    }
    // resizeEvent() uses the indicator unchecked. Qt holds back the resize event of a widget not
    // shown yet, so the geometry set above does not reach it before the indicator exists.
    m_indicator = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this);
    platform::ViewColors::setBackgroundColor(m_indicator, QColor(0, 0, 0, int(0.1 * 255)));
    m_indicator->setGeometry(rect());
    reloadDataSourceTest();
}

QNMainAd_listView::~QNMainAd_listView()
{
    // The carousel is a child that lives on until the QWidget destructor, after this class's
    // members are gone, so its timer is stopped here first.
    if (m_carousel)
        m_carousel->endTimer();
}

void QNMainAd_listView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_carousel)
        m_carousel->setGeometry(rect());
    m_indicator->setGeometry(rect());
}

void QNMainAd_listView::reloadDataSourceTest()
{
    m_indicator->startAnimating();
    m_indicator->raise();
    platform::dispatchAfter(1000, this, [this] { reloadDataSourceTestStart(); });
}

void QNMainAd_listView::reloadDataSourceTestStart()
{
    m_adverts.clear();
    // One picture of the stand-in for every sample advert.
    const QString picture = GWImageService::absoluteURLStringWithPath(QStringLiteral("standin/images/advert.jpg"));
    for (int i = 0; i < 9; ++i) {
        QNMainAd_listModel advert;
        advert.ad_id = QString::number(i);
        advert.ad_title = sampleTitles().at(i);
        advert.ad_pic_url = picture;
        advert.jump_type = QString::number(i);
        // Six strings serve nine adverts, so adverts 6, 7 and 8 take strings 0, 1 and 2 again, and
        // advert 5 gets the web address.
        advert.jump_string = sampleJumpStrings().at(i % 6);
        m_adverts.append(advert);
    }
    m_indicator->stopAnimating();
    buildCarousel();
}

void QNMainAd_listView::reloadDataSource()
{
    m_indicator->startAnimating();
    m_indicator->raise();
    // The answer may arrive after the view is destroyed; the guarded pointer then reads null and
    // both callbacks leave without touching it.
    QPointer<QNMainAd_listView> self(this);
    QNHttpTool::postWithUrl(
        QStringLiteral("%1%2%3").arg(QNHttpTool::baseURL(), AdListModulePath, QStringLiteral(".json")), {},
        [self](const QJsonObject& answer) {
            if (!self)
                return;
            self->m_indicator->stopAnimating();
            // A "ret" given as number or as text is read alike, and a missing one counts as 0,
            // which is success. A nonzero value leaves the adverts and carousel shown so far in
            // place.
            if (answer.value(QStringLiteral("ret")).toVariant().toInt() != 0)
                return;
            self->m_adverts.clear();
            // A missing or mistyped level yields an empty object or array, so the loop adds
            // nothing and the carousel is rebuilt with no pages.
            const QJsonArray list =
                answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("ad_list")).toArray();
            for (const QJsonValue& element : list)
                self->m_adverts.append(QNMainAd_listModel(element.toObject().toVariantMap()));
            self->buildCarousel();
        },
        [self](const platform::Error&) {
            if (self)
                self->m_indicator->stopAnimating();
        });
}

void QNMainAd_listView::buildCarousel()
{
    // The carousel shown so far goes, its timer with it.
    if (m_carousel) {
        // deleteLater() waits for the event loop, so the timer is ended at once to keep the old
        // carousel from paging meanwhile.
        m_carousel->endTimer();
        m_carousel->deleteLater();
    }
    auto* carousel = new CycleScrollView(rect(), PageInterval, this);
    m_carousel = carousel;
    carousel->show();
    // A new child lies above its siblings, so the indicator is lifted over it again.
    m_indicator->raise();

    QPointer<QNMainAd_listView> self(this);
    // Both objects can go while a callback is still held, so the lambdas capture guarded pointers
    // instead of raw ones.
    QPointer<CycleScrollView> weakCarousel(carousel);
    carousel->setFetchContentViewAtIndex([self, weakCarousel](int index) -> QWidget* {
        auto* page = new platform::ImageView;
        if (!self || !weakCarousel)
            return page;
        // Pages lie side by side: at a width of 375, page 2 starts at x = 750.
        page->setGeometry(index * weakCarousel->width(), 0, weakCarousel->width(), weakCarousel->height());
        const QNMainAd_listModel advert = self->m_adverts.value(index);
        page->setImageWithURL(QUrl(advert.ad_pic_url.toString()), GWImageService::imageNamed(QStringLiteral("default")),
                              platform::ImageLoader::RefreshCached);
        weakCarousel->setShowCoverTitle(true);
        weakCarousel->setTitle(advert.ad_title.toString());
        return page;
    });
    carousel->setTotalPagesCount([self] { return self ? int(self->m_adverts.size()) : 0; });
    carousel->setTapActionBlock([self](int index) {
        if (self)
            self->tapAction(index);
    });
    update();
}

platform::ViewController* QNMainAd_listView::pageForAdvert(const QNMainAd_listModel& advert)
{
    const std::optional<int> type = advert.jumpType();
    // A missing type must not be taken as type 0, which would open the coupon page.
    if (!type)
        return nullptr;
    const QString jumpString = advert.jump_string.toString();
    const QString title = advert.ad_title.toString();
    switch (*type) {
    case 0:
        return QNPageFactory::makePage(QStringLiteral("QNCouponDetailController"), {},
                                       {{QStringLiteral("coupon_id"), jumpString}}, title);
    case 1: {
        QNInvestigation investigation;
        investigation.investigation_id = jumpString;
        investigation.title = title;
        return QNPageFactory::makePage(QStringLiteral("QNVotePageViewController"), {},
                                       {{QStringLiteral("upInvestigation"), QVariant::fromValue(investigation)},
                                        {QStringLiteral("investigation_id"), jumpString}},
                                       title);
    }
    case 2: {
        QNCommunityParameters parameter;
        parameter.community_id = jumpString;
        return QNPageFactory::makePage(
            QStringLiteral("QNCommunityDetailPageViewController"), {},
            {{QStringLiteral("showShareTitle"), title}, {QStringLiteral("parameter"), QVariant::fromValue(parameter)}},
            title);
    }
    case 3: {
        // The travel row's layout record: a scenic spot (type 1) of this travel item.
        QNTravel travel;
        travel.travel_id = jumpString;
        const QVariantMap sceneFrame{{QStringLiteral("type"), 1},
                                     {QStringLiteral("travel"), QVariant::fromValue(travel)}};
        return QNPageFactory::makePage(QStringLiteral("QNTravelContentDetailViewController"),
                                       QStringLiteral("旅游详情"), {{QStringLiteral("sceneFrame"), sceneFrame}});
    }
    case 4:
        return QNPageFactory::makePage(QStringLiteral("QNVideoPageViewController"), {},
                                       {{QStringLiteral("video_id"), jumpString}}, title);
    // Types 5 to 8 of the samples end here, so tapping those adverts opens nothing.
    default: return nullptr;
    }
}

void QNMainAd_listView::tapAction(int index)
{
    if (index < 0 || index >= m_adverts.size())
        return;
    if (platform::ViewController* page = pageForAdvert(m_adverts.at(index)))
        push(page);
}

void QNMainAd_listView::push(platform::ViewController* controller)
{
    platform::Window::pushOnVisibleNavigationStack(controller);
}
