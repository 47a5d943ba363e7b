/*
 * Builds the child views with a placeholder picture, then fills them from a detail in headerView.
 * With two or more pictures a carousel takes the place of the still picture, at the same depth,
 * and the still picture is deleted. The count, band and tag are buttons used only for their
 * drawing and ignore the mouse.
 */
#include "features/travel/QNTravelDetailHeaderView.h"

#include "base/CycleScrollView.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "features/travel/QNTravelViews.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

QNTravelDetailHeaderView::QNTravelDetailHeaderView(QWidget* parent)
    : QWidget(parent)
{
    const double w = platform::Screen::mainScreen().width();
    const double h = headerHeight();
    QNTravelViews::place(this, QRectF(0, 0, w, h));
    m_imageView = new platform::ImageView(this);
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_imageView->setGeometry(rect());
    // Stays in view when the detail has no pictures.
    m_imageView->setImage(QNImageExtension::imageWithName(QStringLiteral("default")));

    m_picCount = new platform::Button(this);
    // Mouse events go to what lies beneath, so the badge does not block a touch on the picture.
    m_picCount->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picCount->setBackgroundColor(QColor(0, 0, 0, 102));
    m_picCount->setCornerRadius(5);
    m_picCount->setTitleFont(platform::systemFont(12));
    m_picCount->setTitleColor(QNTravelViews::color("#ffffff"));
    QNTravelViews::place(m_picCount, QRectF(w - 54, 8, 44, 18));

    m_bgButtonView = new platform::Button(this);
    m_bgButtonView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bgButtonView->setBackgroundColor(QNTravelViews::color("#000000"));
    // The effect fades the whole widget with its children. The title and the tag are therefore
    // siblings of the band, created after it, so they lie above it at full strength.
    auto* opacity = new QGraphicsOpacityEffect(m_bgButtonView);
    opacity->setOpacity(0.4);
    m_bgButtonView->setGraphicsEffect(opacity);
    QNTravelViews::place(m_bgButtonView, QRectF(0, h - 32, w, 32));

    m_titleLabel = QNTravelViews::label(this, 16, "#ffffff");
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_tagBtn = new platform::Button(this);
    m_tagBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tagBtn->setTitleFont(platform::systemFont(14));
    m_tagBtn->setTitleColor(QNTravelViews::color("#b4cc3d"));
    m_tagBtn->setBorder(1, QNTravelViews::color("#b4cc3d"));
    m_tagBtn->setCornerRadius(3);
    m_tagBtn->hide();

    // A tap on the header opens nothing.
    auto* tap = new platform::TapGestureRecognizer([](platform::TapGestureRecognizer*) {}, this);
    tap->addToView(this);
}

QNTravelDetailHeaderView::~QNTravelDetailHeaderView()
{
    // The carousel is a child and is deleted only after this body has run, so it can still be
    // called here.
    if (m_scrollView)
        m_scrollView->endTimer();
}

double QNTravelDetailHeaderView::headerHeight()
{
    return platform::Screen::mainScreen().width() * 178.0 / 320.0;
}

QNTravelDetailHeaderView* QNTravelDetailHeaderView::headerView(const QNTravelDetail& detail)
{
    m_travelDetail = detail;
    const QStringList pictures = detail.pic_url;
    if (!pictures.isEmpty())
        QNTravelViews::loadPicture(m_imageView, pictures.first());
    m_picCount->setTitle(QStringLiteral("%1张").arg(pictures.size()));
    m_titleLabel->setText(detail.title);
    m_tagBtn->setTitle(detail.tag);

    const double w = platform::Screen::mainScreen().width();
    const double h = headerHeight();
    // Text that is not a number gives 0 and takes the plain layout. For type 1 the badge spans 5
    // to 54 and the title starts at 59; 20 high in a band of 32, the badge has 6 above and 6
    // below.
    if (detail.type.trimmed().toInt() == 1) {
        QNTravelViews::place(m_titleLabel, QRectF(59, h - 32, w * 0.5, 32));
        QNTravelViews::place(m_tagBtn, QRectF(5, h - 26, 49, 20));
        m_tagBtn->show();
    } else {
        QNTravelViews::place(m_titleLabel, QRectF(12, h - 32, 200, 32));
    }

    if (pictures.size() >= 2) {
        m_scrollView = new CycleScrollView(rect(), 5, this);
        // A new child lies on top of its siblings, so the carousel would cover the count, band and
        // title. Placing it just under the still picture keeps it below them; this needs the still
        // picture alive, hence the delete comes last.
        m_scrollView->stackUnder(m_imageView);
        const QSize pageSize = size();
        // Holds its own copies of the addresses and the size, so making a page does not read the
        // header. An index outside the list gives an empty address.
        m_scrollView->setFetchContentViewAtIndex([pictures, pageSize](int index) -> QWidget* {
            auto* page = new platform::ImageView;
            page->resize(pageSize);
            QNTravelViews::loadPicture(page, pictures.value(index));
            return page;
        });
        const int count = int(pictures.size());
        m_scrollView->setTotalPagesCount([count] { return count; });
        m_scrollView->show();
        delete m_imageView;
    }
    return this;
}

void QNTravelDetailHeaderView::fullScreenImageBrowserWillDisappear(int index)
{
    // With a carousel the still picture is gone and its guarded pointer is null, so the call does
    // nothing.
    if (!m_imageView || index < 0 || index >= m_travelDetail.pic_url.size())
        return;
    m_imageView->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(m_travelDetail.pic_url.at(index))));
    m_imageView->setProperty("tag", index);
}
