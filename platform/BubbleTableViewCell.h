#pragma once

#include "platform/BubbleData.h"
#include "platform/TableViewCell.h"

#include <QImage>
#include <QMargins>

namespace platform {

// A row of a chat-bubble table: the date centred above the bubble when asked, then the text
// in a bubble at the right (Mine) or at the left (SomeoneElse). The bubble is a picture
// stretched around the text with its corners kept, or a rounded box without one.
class BubbleTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("BubbleTableViewCell");

    explicit BubbleTableViewCell(QWidget* parent = nullptr);

    void setBubble(const BubbleData& data, bool showsDate, const QImage& bubbleImage, const QMargins& capInsets);
    BubbleData bubble() const { return m_data; }
    bool showsDate() const { return m_showsDate; }
    // Where the bubble is drawn, in the cell's coordinates, at the cell's width.
    QRectF bubbleRect() const { return bubbleRectFor(m_data, m_showsDate, width()); }

    static double heightForBubble(const BubbleData& data, bool showsDate, double width);
    static QRectF bubbleRectFor(const BubbleData& data, bool showsDate, double width);
    static QFont textFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BubbleData m_data;
    bool m_showsDate = false;
    QImage m_image;
    QMargins m_capInsets;
};

} // namespace platform
