#pragma once

#include "platform/AttributedText.h"

#include <QWidget>

namespace platform {

// A label showing an attributed text from its top left at its own width, any number of lines.
// A click on a link run emits linkActivated with the run's link.
class AttributedLabel : public QWidget {
    Q_OBJECT
public:
    explicit AttributedLabel(QWidget* parent = nullptr);

    const AttributedText& attributedText() const { return m_text; }
    void setAttributedText(const AttributedText& text);
    QString text() const { return m_text.string(); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_text.heightForWidth(width); }

signals:
    void linkActivated(const QString& link);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AttributedText m_text;
};

} // namespace platform
