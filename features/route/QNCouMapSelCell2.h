#pragma once

#include "platform/RouteLine.h"
#include "platform/TableViewCell.h"

#include <optional>

// The row of one route on the route planning page: a title naming the route (transit: the
// vehicles; driving and walking: the instructions), then the travel time and the distance, and
// for transit the walking distance.
class QNCouMapSelCell2 : public platform::TableViewCell {
    Q_OBJECT
public:
    QNCouMapSelCell2(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    const std::optional<platform::RouteLine>& routeLine() const { return m_routeLine; }
    void setRouteLine(const platform::RouteLine& routeLine);

    // The fixed row height, whatever the route.
    static double heightWithContent(const platform::RouteLine& routeLine);
    // The title and the walking total of a route.
    static QString titleFor(const platform::RouteLine& routeLine, int* walkingMetres = nullptr);

    // The white content panel's colour (the page tints it while the row is pressed).
    void setContentBackgroundColor(const QColor& color);

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* minLabel() const { return m_minLabel; }
    QLabel* disLabel() const { return m_disLabel; }
    QLabel* walkDisLabel() const { return m_walkDisLabel; }
    QWidget* lineView() const { return m_lineView; }
    QWidget* lineView2() const { return m_lineView2; }

protected:
    void layoutSubviews() override;

private:
    QLabel* m_titleLabel = nullptr;
    QLabel* m_minLabel = nullptr;
    QLabel* m_disLabel = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_lineView2 = nullptr;
    QLabel* m_walkDisLabel = nullptr;
    std::optional<platform::RouteLine> m_routeLine;
};
