#pragma once

#include "platform/Directions.h"
#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QLabel>
#include <QVariant>

// A row of the route choice list on a white card: the route's line names, then its minutes,
// kilometres and, for a transit plan, its walking metres. data is a RouteLine (walking,
// driving: named after the answer's two ends) or a transit plan object.
class QNCouMapSelCell : public platform::TableViewCell {
    Q_OBJECT
public:
    QNCouMapSelCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);

    static double heightWithContent(const QVariant& data)
    {
        Q_UNUSED(data);
        return 80;
    }
    // The texts of a row: title, minutes, kilometres and (transit plans) walking metres.
    struct Texts {
        QString title;
        QString minutes;
        QString distance;
        QString walking;
    };
    static bool isPlan(const QVariant& data) { return data.metaType() == QMetaType::fromType<QJsonObject>(); }
    static Texts textsFor(const QVariant& data, const platform::Directions::Response& response);

    void setResponse(const platform::Directions::Response& response) { m_response = response; }
    void setData(const QVariant& data);
    void setCardColor(const QColor& color);

    QWidget* card() const { return m_card; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* minLabel() const { return m_minLabel; }
    QLabel* disLabel() const { return m_disLabel; }
    QLabel* walkDisLabel() const { return m_walkDisLabel; }
    QWidget* lineView() const { return m_lineView; }
    QWidget* lineView2() const { return m_lineView2; }

protected:
    void layoutSubviews() override;

private:
    QWidget* m_card = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_minLabel = nullptr;
    QLabel* m_disLabel = nullptr;
    QLabel* m_walkDisLabel = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_lineView2 = nullptr;
    platform::Directions::Response m_response;
    QVariant m_data;
};
