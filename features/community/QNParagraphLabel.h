#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QWidget>

// A text label of any number of lines with extra space between the lines (a paragraph's line
// spacing): the size a text needs at a width is measured by the same line breaking that draws
// it, so a layout computed once fits the text drawn later.
class QNParagraphLabel : public QWidget {
    Q_OBJECT
public:
    explicit QNParagraphLabel(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setTextFont(const QFont& font);
    void setTextColor(const QColor& color);
    double lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(double spacing);

    // The size the text needs wrapped at width: its widest line by the lines' heights and the
    // spacing between them; an empty text needs none.
    static QSizeF sizeThatFits(const QString& text, const QFont& font, double lineSpacing, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    double m_lineSpacing = 0;
};
