/*
 * Lays out the weather panel of a pull-down header and fills it from the network. The constructor
 * builds all views at fixed positions, subscribes to the weather notification and sends the first
 * request; each later notification sends another. A successful reply replaces the stored weather
 * and the texts together. Only the strip for the refresh indicator follows the view's width.
 */
#include "features/home/ZRPRRefreshControlMainViewStateView.h"

#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NotificationCenter.h"
#include "platform/ViewColors.h"
#include "services/platformserver/ZRAppData.h"
#include "services/platformserver/ZRMainViewNetworkEngine.h"

namespace ZRPRRefreshControlMainViewStateViewLayout {
const QColor TextGrey(153, 153, 153);
const QColor LineGrey(216, 216, 216);

// Makes a plain coloured rectangle, used for the two dividers and the colour bar. The parent owns
// it.
QWidget* filled(QWidget* parent, const QRect& frame, const QColor& color)
{
    auto* view = new QWidget(parent);
    view->setGeometry(frame);
    platform::ViewColors::setBackgroundColor(view, color);
    return view;
}
} // namespace ZRPRRefreshControlMainViewStateViewLayout

ZRPRRefreshControlMainViewStateView::ZRPRRefreshControlMainViewStateView(QWidget* parent)
    : PRRefreshControlStateView(parent)
{
    using namespace ZRPRRefreshControlMainViewStateViewLayout;
    platform::ViewColors::setBackgroundColor(this, QColor(234, 234, 234));
    QWidget* content = contentView();
    m_refreshView = new QWidget(content);
    m_refreshView->lower();
    m_weatherIconImageView = new platform::ImageView(content);
    m_weatherIconImageView->setGeometry(72, 38, 28, 28);
    // The dividers frame the middle column: the first covers x 116, the labels run from 117 for 87
    // pixels, and the second starts at 204. Move one and the others must follow.
    m_firstLineLabel = filled(content, QRect(116, 36, 1, 32), LineGrey);
    m_weatherConditionLabel = platform::Label::withFont(content, QRect(117, 36, 87, 11), 11, TextGrey);
    m_weatherConditionLabel->setAlignment(Qt::AlignCenter);
    m_tempLabel = platform::Label::withFont(content, QRect(117, 53, 87, 14), 14, TextGrey);
    m_tempLabel->setAlignment(Qt::AlignCenter);
    m_secondLineLabel = filled(content, QRect(204, 36, 1, 32), LineGrey);
    m_PMLabel = platform::Label::withFont(content, QRect(221, 36, 87, 11), 11, TextGrey);
    m_PMColorLabel = filled(content, QRect(221, 53, 4, 13), QColor(254, 177, 21));
    m_pollutionLabel = platform::Label::withFont(content, QRect(231, 53, 87, 14), 14, TextGrey);

    platform::NotificationCenter::defaultCenter().addObserver(
        WeatherUpdateNotification, this, [this](const platform::Notification&) { initWeatherData(); });
    initWeatherData();
}

ZRPRRefreshControlMainViewStateView::~ZRPRRefreshControlMainViewStateView()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Asks for the weather of the city that is current at the time of the call, so a changed city
// takes effect with the next call.
void ZRPRRefreshControlMainViewStateView::initWeatherData()
{
    auto params = std::make_shared<ZRWeatherInfoParams>();
    params->cityName = ZRAppData::shareInstance().currentCityInfo.cityName;
    QPointer<ZRPRRefreshControlMainViewStateView> self(this);
    ZRMainViewNetworkEngine::shareInstance().weatherInfoWithParams(
        params,
        [self](const GWInterfaceReturnResult& result) {
            // The reply can arrive after the view has been destroyed; the QPointer is null then
            // and the reply is dropped.
            if (!self)
                return;
            // QVariant::value gives a default-made ZRWeatherInfo when the reply holds something
            // that can't be converted to it.
            self->m_weatherInfo = result.returnObject.value<ZRWeatherInfo>();
            const ZRWeatherInfo& weather = self->m_weatherInfo;
            self->m_weatherIconImageView->setImageWithURL(QUrl(weather.smallIcon));
            self->m_weatherConditionLabel->setText(weather.condition);
            // A low of 12 and a high of 20 show as "12/20".
            self->m_tempLabel->setText(QString::asprintf("%d/%d", weather.low, weather.hight));
            self->m_PMLabel->setText(QStringLiteral("PM2.5"));
            self->m_pollutionLabel->setText(QStringLiteral("轻度污染"));
        },
        [](const platform::Error&) {});
}

void ZRPRRefreshControlMainViewStateView::resizeEvent(QResizeEvent* event)
{
    PRRefreshControlStateView::resizeEvent(event);
    // The strip's width comes from indicatorArea, which uses the current width, so it has to be
    // set again at every resize.
    m_refreshView->setGeometry(indicatorArea());
}
