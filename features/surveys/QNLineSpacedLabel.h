#pragma once

#include <QColor>
#include <QFont>
#include <QTextDocument>
#include <QWidget>

// Multi-line text with extra spacing between its lines (the surveys' descriptions and option
// wordings, line spacing 7), drawn from the top left and measured at a width with the same
// layout that draws it.
class QNLineSpacedLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr double SurveyLineSpacing = 7;

    explicit QNLineSpacedLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setLineSpacing(double spacing);

    // The height of the text laid out at that width.
    double fittedHeight(double width) const;
    // The same for a text, font and spacing without a label.
    static double fittedHeight(const QString& text, const QFont& font, double width,
                               double lineSpacing = SurveyLineSpacing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static void fill(QTextDocument& document, const QString& text, const QFont& font, const QColor& color,
                     double lineSpacing);

    QString m_text;
    QFont m_font;
    QColor m_color = QColor(0x33, 0x33, 0x33);
    double m_lineSpacing = SurveyLineSpacing;
};
