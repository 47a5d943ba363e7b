/*
 * Starts as an empty widget of its final size and asks for the gallery; the first list to arrive
 * builds the carousel and the strip of buttons. A button reports its type to the delegate, which
 * is held weakly. The timer calls pass to the carousel and do nothing until it exists, so an owner
 * may call them at any time.
 */
#include "features/travel/QNTravelHeaderView.h"

#include "base/CycleScrollView.h"
#include "base/QNImageExtension.h"
#include "features/travel/QNFunctionButton.h"
#include "features/travel/QNTravelViews.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"
#include "services/station/QNTravelTool.h"

QNTravelHeaderView::QNTravelHeaderView(QWidget* parent)
    : QWidget(parent)
{
    // The full height is set before the gallery arrives and does not change later. At a width of
    // 320 it is 200 + 95 + 15 = 310.
    resize(platform::Screen::mainScreen().width(), int(std::ceil(bannerHeight() + 95 + 15)));
}

double QNTravelHeaderView::bannerHeight()
{
    return platform::Screen::mainScreen().width() * 200.0 / 320.0;
}

QRectF QNTravelHeaderView::functionButtonFrame(int position)
{
    const double w = platform::Screen::mainScreen().width();
    // 216 is four buttons of 54, and what remains inside the margins is split into three gaps. At
    // a width of 320 the gap is (280 − 216) / 3 ≈ 21.3, so the buttons start at 20, 95.3, 170.7
    // and 246, and the last ends at 300.
    return QRectF(20 + position * ((w - 40 - 216) / 3 + 54), 12, 54, 72);
}

QNTravelHeaderView* QNTravelHeaderView::headerView()
{
    auto* header = new QNTravelHeaderView;
    QPointer<QNTravelHeaderView> self(header);
    QNTravelTool::travelMainGalleryWithParameters(
        std::nullopt,
        [self](const QNTravelResult& result) {
            // An answer without data still builds the strip, under a banner of no pages; only a
            // failed request leaves the header empty.
            if (self)
                self->setTravelGralleryList(result.data ? result.data->pic_list : QList<QNTravelGallery>());
        },
        [](const platform::Error&) {});
    return header;
}

void QNTravelHeaderView::setTravelGralleryList(const QList<QNTravelGallery>& list)
{
    m_travelGralleryList = list;
    // A later list replaces the stored pictures but not the page count, which stays that of the
    // first.
    if (m_scrollView)
        return; // built once, from the first answer
    const double w = platform::Screen::mainScreen().width();
    const double b = bannerHeight();
    m_scrollView = new CycleScrollView(QRect(0, 0, int(w), int(std::ceil(b))), 5, this);
    QPointer<QNTravelHeaderView> self(this);
    // Pages read the current list through the header, not a copy. The index is checked because
    // that list may be shorter than the fixed page count; a page beyond it stays without a
    // picture.
    m_scrollView->setFetchContentViewAtIndex([self](int index) -> QWidget* {
        auto* page = new platform::ImageView;
        if (self) {
            page->resize(self->m_scrollView->size());
            if (index >= 0 && index < self->m_travelGralleryList.size())
                QNTravelViews::loadPicture(page, self->m_travelGralleryList.at(index).pic_url);
        }
        return page;
    });
    const int pages = int(list.size());
    m_scrollView->setTotalPagesCount([pages] { return pages; });
    // The header may already be on screen, and Qt keeps a child added to a visible parent hidden
    // until it is shown. The strip and the line need the same call.
    m_scrollView->show();

    m_buttomView = new QWidget(this);
    QNTravelViews::place(m_buttomView, QRectF(0, b, w, 110));
    m_buttomView->setAutoFillBackground(true);
    platform::ViewColors::setBackgroundColor(m_buttomView, QNTravelViews::color("#eeeeee"));
    // The last two arguments are the type sent to the delegate and the place from the left. They
    // do not run in step: type 3 stands second and type 2 third.
    setupButtonWithTitle(QStringLiteral("景区景点"), QStringLiteral("travel_icon_scenicspot_normal"),
                         QStringLiteral("travel_icon_scenicspot_pressed"), 1, 0);
    setupButtonWithTitle(QStringLiteral("餐饮美食"), QStringLiteral("travel_icon_delicacy_normal"),
                         QStringLiteral("travel_icon_delicacy_pressed"), 3, 1);
    setupButtonWithTitle(QStringLiteral("演出活动"), QStringLiteral("travel_icon_show_normal"),
                         QStringLiteral("travel_icon_show_pressed"), 2, 2);
    setupButtonWithTitle(QStringLiteral("本地特产"), QStringLiteral("travel_icon_speciality_normal"),
                         QStringLiteral("travel_icon_speciality_pressed"), 4, 3);
    m_buttomView->show();

    QWidget* line = QNTravelViews::separator(this);
    QNTravelViews::place(line, QRectF(7, b + 94, w - 14, 0.5));
    // Keeps the line at least one pixel high, since a widget's height is a whole number and 0.5
    // could be lost.
    line->setMinimumHeight(1);
    line->show();
}

void QNTravelHeaderView::setupButtonWithTitle(const QString& title, const QString& imageName,
                                              const QString& imagePressedName, int type, int position)
{
    auto* button = new QNFunctionButton(m_buttomView);
    button->setProperty("tag", type);
    button->setTitle(title);
    button->setPicture(QNImageExtension::imageWithName(imageName));
    button->setPicture(QNImageExtension::imageWithName(imagePressedName), platform::ControlState::Selected);
    QNTravelViews::place(button, functionButtonFrame(position));
    QPointer<QNTravelHeaderView> self(this);
    connect(button, &QAbstractButton::clicked, this, [self, type] {
        if (self && self->delegate())
            self->delegate()->clickFunctionBtnWithTravelType(type);
    });
}

QList<QNFunctionButton*> QNTravelHeaderView::functionButtons() const
{
    // Empty until the strip has been built.
    return m_buttomView ? m_buttomView->findChildren<QNFunctionButton*>(Qt::FindDirectChildrenOnly)
                        : QList<QNFunctionButton*>();
}

void QNTravelHeaderView::startTimer()
{
    if (m_scrollView)
        m_scrollView->startTimer();
}

void QNTravelHeaderView::pauseTimer()
{
    if (m_scrollView)
        m_scrollView->pauseTimer();
}

void QNTravelHeaderView::endTimer()
{
    if (m_scrollView)
        m_scrollView->endTimer();
}

void QNTravelHeaderView::fullScreenImageBrowserWillDisappear(int index)
{
    if (m_scrollView)
        m_scrollView->setCurrentPageIndex(index - 1);
    startTimer();
}
