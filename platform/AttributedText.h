#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;
class QTextLayout;

namespace platform {

// A text of runs, each with its own font, colour and optional link, in one paragraph style
// (line spacing between lines, first-line head indent). It lays out at a width with unlimited
// lines, wrapping at word boundaries where it can; its height at a width is what a label of
// that width sized to fit shows, rounded up to whole points.
class AttributedText {
public:
    struct Run {
        QString text;
        QFont font;
        QColor color;
        QString link;
    };

    AttributedText() = default;
    AttributedText(const QString& text, const QFont& font, const QColor& color, qreal lineSpacing = 0);

    void append(const QString& text, const QFont& font, const QColor& color, const QString& link = {});
    const QList<Run>& runs() const { return m_runs; }
    QString string() const;
    bool isEmpty() const { return string().isEmpty(); }

    qreal lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(qreal spacing) { m_lineSpacing = spacing; }
    qreal firstLineHeadIndent() const { return m_firstLineHeadIndent; }
    void setFirstLineHeadIndent(qreal indent) { m_firstLineHeadIndent = indent; }

    // 0 for an empty text.
    int heightForWidth(qreal width) const;
    int lineCountForWidth(qreal width) const;
    // Draws the text from the top left at the width.
    void draw(QPainter* painter, const QPointF& topLeft, qreal width) const;
    // The link under a point of a text laid out at the width from (0, 0); empty when none.
    QString linkAt(const QPointF& point, qreal width) const;

    bool operator==(const AttributedText& other) const;

private:
    // Lays the text out into the layout; returns the height.
    qreal layOut(QTextLayout& layout, qreal width) const;

    QList<Run> m_runs;
    qreal m_lineSpacing = 0;
    qreal m_firstLineHeadIndent = 0;
};

} // namespace platform
