#pragma once

#include "platform/SendGate.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace platform {

// An item of a navigation bar: a title or an image (normal and highlighted), or a custom
// view, with an action. The bar draws title/image items as buttons; a custom view is shown
// as it is (it handles its own touches) and is owned by the item. A trigger passes through the
// item's SendGate: while what it sent is on its way, the item ignores triggers.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    explicit BarButtonItem(const QString& title, std::function<void()> action = {}, QObject* parent = nullptr);
    explicit BarButtonItem(const QImage& image, std::function<void()> action = {}, QObject* parent = nullptr);
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    QImage highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(const QImage& image);
    QWidget* customView() const { return m_customView; }
    void setCustomView(QWidget* view);
    // The title colour (and tint of template images); invalid: the bar's bar-button colour.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor& color);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    std::function<void()> action() const { return m_action; }
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    // Runs the action (what a tap on the bar's button does).
    void trigger();
    bool isSending() const { return m_sendGate.isSending(); }

signals:
    void changed();
    void triggered();

private:
    QString m_title;
    QImage m_image;
    QImage m_highlightedImage;
    QPointer<QWidget> m_customView;
    QColor m_tintColor;
    bool m_enabled = true;
    int m_tag = 0;
    std::function<void()> m_action;
    SendGate m_sendGate;
};

} // namespace platform
