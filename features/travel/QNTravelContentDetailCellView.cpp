/*
 * Fills the strategy card from a shared layout object and feeds the web page's height back into
 * it. Setting the layout writes the spot links, starts the page if its address is new and places
 * the views. When the page has loaded, its body height is asked for by script and given to the
 * layout, which computes the row again and tells its listeners. Taps and load failures go to the
 * delegate.
 */
#include "features/travel/QNTravelContentDetailCellView.h"

#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "features/travel/QNNaverButton.h"
#include "features/travel/QNTravelViews.h"
#include "platform/AttributedLabel.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"
#include "platform/WebView.h"

#include <QLabel>

QNTravelContentDetailCellView::QNTravelContentDetailCellView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("travelContentDetailCellView"));
    QNTravelViews::styleCard(this);
    m_showScenceLabel = QNTravelViews::label(this, 16, "#333333", true);
    m_showScenceLabel->setText(QStringLiteral("包含景点:"));
    m_scenceLabel = QNTravelViews::paragraphLabel(this);
    connect(m_scenceLabel, &platform::AttributedLabel::linkActivated, this,
            &QNTravelContentDetailCellView::openSpotLink);
    m_showMapBtn = new QNNaverButton(this);
    m_showMapBtn->setTitle(QStringLiteral("显示地图"));
    m_showMapBtn->setPicture(QNImageExtension::imageWithName(QStringLiteral("icon_position_normal")));
    // The delegate is looked up at the tap, not here, so it may be set after construction.
    connect(m_showMapBtn, &QAbstractButton::clicked, this, [this] {
        if (delegate())
            delegate()->showContentDetailMap();
    });
    m_segView = QNTravelViews::separator(this);
    m_showDetailLabel = QNTravelViews::label(this, 16, "#333333", true);
    m_showDetailLabel->setText(QStringLiteral("攻略详情"));
}

// Creates the web view on first use, so a strategy without a page address never causes one to be
// made by the layout setter. Calling this merely to look creates it too; hasWebView() tests
// without that effect.
platform::WebView* QNTravelContentDetailCellView::strategyWebView()
{
    if (!m_strategyWebView) {
        m_strategyWebView = new platform::WebView(this);
        m_strategyWebView->setDelegate(this);
        // The table does all scrolling; the page takes no touches.
        m_strategyWebView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_strategyWebView->evaluateJavaScript(QStringLiteral("document.bgColor='#ffffff'"));
        // A child added to a parent that is already visible stays hidden in Qt until it is shown.
        m_strategyWebView->show();
    }
    return m_strategyWebView;
}

platform::AttributedText QNTravelContentDetailCellView::scenceName(const QNStrategyDetail& strategy)
{
    platform::AttributedText text;
    const QFont font = platform::systemFont(16);
    for (qsizetype i = 0; i < strategy.spots.size(); ++i) {
        const QNSpot& spot = strategy.spots.at(i);
        if (i > 0)
            text.append(QStringLiteral(" - "), font, QNTravelViews::color("#333333"));
        // Spot "12" of type "1" gets the link "12,1", the form openSpotLink takes apart. Both
        // values go into one arg call, so a percent marker inside the identifier is not replaced
        // by the type.
        text.append(spot.spots_name, font, QNTravelViews::color("#3a7bf0"),
                    QStringLiteral("%1,%2").arg(spot.spots_id, spot.spots_type));
    }
    return text;
}

void QNTravelContentDetailCellView::openSpotLink(const QString& link)
{
    // The first comma splits: "12,1" has it at 2, giving "12" and "1". A link without a comma is
    // ignored.
    const qsizetype comma = link.indexOf(QLatin1Char(','));
    if (comma < 0 || !delegate())
        return;
    delegate()->jumpDetailWithTravelId(link.left(comma), link.mid(comma + 1));
}

void QNTravelContentDetailCellView::setTravelContentDetailFrame(
    const std::shared_ptr<QNTravelContentDetailFrame>& frame)
{
    m_frame = frame;
    // A null layout is stored, but the card keeps its former texts and places.
    if (!frame)
        return;
    const QNStrategyDetail& strategy = frame->strategyDetail();
    m_scenceLabel->setAttributedText(scenceName(strategy));
    // The page loads once per address; a new height only resizes the row.
    if (!strategy.content_url.isEmpty()) {
        const QUrl address(QNStringTools::trimSpaceAndEncoding(strategy.content_url));
        // Without this test, filling the row again after a height report would load the page
        // again, and that load would report once more.
        if (address != m_loadedURL) {
            m_loadedURL = address;
            strategyWebView()->loadRequest(address);
        }
    }

    QNTravelViews::place(this, frame->cellViewF());
    const bool spots = !strategy.spots.isEmpty();
    m_showScenceLabel->setVisible(spots);
    m_showMapBtn->setVisible(spots);
    QNTravelViews::place(m_showScenceLabel, frame->showScenceLabelF());
    QNTravelViews::place(m_scenceLabel, frame->scenceLabelF());
    QNTravelViews::place(m_showMapBtn, frame->showMapBtnF());
    QNTravelViews::place(m_segView, frame->segViewF());
    m_segView->setVisible(spots);
    QNTravelViews::place(m_showDetailLabel, frame->showDetailLabelF());
    // Comes after the loading block because the first fill creates the web view there. Without a
    // web view there is nothing to place.
    if (m_strategyWebView)
        QNTravelViews::place(m_strategyWebView, frame->strategyWebViewF());
}

void QNTravelContentDetailCellView::webViewDidFinishLoad(platform::WebView* webView)
{
    // The script's answer comes through a callback, by which time the card may be deleted; the
    // guarded pointer then reads null.
    QPointer<QNTravelContentDetailCellView> self(this);
    webView->evaluateJavaScript(QStringLiteral("document.body.offsetHeight"), [self](const QVariant& value) {
        if (!self || !self->m_frame)
            return;
        // An answer that is not a number becomes 0.
        const double height = value.toDouble();
        if (self->m_strategyWebView)
            self->m_strategyWebView->resize(self->m_strategyWebView->width(), int(std::ceil(height)));
        // Called after the resize, so listeners to the height notification find the web view
        // already at its new height.
        self->m_frame->setWebViewHeight(height);
    });
}

void QNTravelContentDetailCellView::webViewDidFailLoadWithError(platform::WebView*, const platform::Error&)
{
    if (delegate())
        delegate()->strategyPageDidFailLoad();
}
