#pragma once

#include "base/PRRefreshControlStateView.h"
#include "services/platformserver/ZRWeatherInfo.h"

#include <QPointer>

class QLabel;

// The home pages' pull-down area (80 pt): the refresh arrow and spinner in a 24 pt strip on
// top, and under it today's weather of the current city (icon, condition, "low/high") and a
// fixed air-quality line. It asks for the weather when made and on every
// "ZRWeathInfoUpdateNotification"; a failed request changes nothing.
class ZRPRRefreshControlMainViewStateView : public PRRefreshControlStateView {
    Q_OBJECT
public:
    static inline const QString WeatherUpdateNotification = QStringLiteral("ZRWeathInfoUpdateNotification");
    static constexpr int RefreshStripHeight = 24;

    explicit ZRPRRefreshControlMainViewStateView(QWidget* parent = nullptr);
    ~ZRPRRefreshControlMainViewStateView() override;

    void initWeatherData();

    QWidget* refreshView() const { return m_refreshView; }
    const ZRWeatherInfo& weatherInfo() const { return m_weatherInfo; }
    QWidget* firstLineLabel() const { return m_firstLineLabel; }
    QWidget* secondLineLabel() const { return m_secondLineLabel; }
    platform::ImageView* weatherIconImageView() const { return m_weatherIconImageView; }
    QLabel* weatherConditionLabel() const { return m_weatherConditionLabel; }
    QLabel* tempLabel() const { return m_tempLabel; }
    QLabel* PMLabel() const { return m_PMLabel; }
    QWidget* PMColorLabel() const { return m_PMColorLabel; }
    QLabel* pollutionLabel() const { return m_pollutionLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    QRect indicatorArea() const override { return QRect(0, 0, width(), RefreshStripHeight); }

private:
    ZRWeatherInfo m_weatherInfo;
    QWidget* m_refreshView = nullptr;
    QWidget* m_firstLineLabel = nullptr;
    QWidget* m_secondLineLabel = nullptr;
    platform::ImageView* m_weatherIconImageView = nullptr;
    QLabel* m_weatherConditionLabel = nullptr;
    QLabel* m_tempLabel = nullptr;
    QLabel* m_PMLabel = nullptr;
    QWidget* m_PMColorLabel = nullptr;
    QLabel* m_pollutionLabel = nullptr;
};
