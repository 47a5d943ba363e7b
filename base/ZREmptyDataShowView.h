#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

class QLabel;

// The empty-list placeholder of the photo pages: an optional image centred across the
// screen, then one centred line per text, laid out once from a top position.
class ZREmptyDataShowView : public QWidget {
    Q_OBJECT
public:
    ZREmptyDataShowView(const QRect& frame, const QImage& image, const QStringList& contentArray,
                        float toFirstControlHeight, const QSizeF& imageSize, float contextFontSize,
                        const QColor& contextColor, QWidget* parent = nullptr);

    QLabel* createLabelWithTextColor(const QColor& textColor, float textFontSize, Qt::Alignment textAlignment);
    // Replaces the texts of the lines it was made with, in order.
    void setTexts(const QStringList& texts);
    QStringList texts() const;

private:
    QList<QLabel*> m_lines;
};
