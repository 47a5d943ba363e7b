#pragma once

#include "features/route/QNCouMapSelHeaderMenuViewDelegate.h"
#include "platform/WeakDelegate.h"

#include <QWidget>

namespace platform {
class Button;
}

// The walk, transit and drive menu: three buttons a third of the width each (tags 0, 1, 2, the
// route kinds), a bottom line and a marker under the selected third that slides there in 0.3 s.
// index is shown on the next layout pass; a tap sets it to the button's tag, lays out again and
// tells the delegate.
class QNCouMapSelHeaderMenuView : public QWidget {
    Q_OBJECT
public:
    explicit QNCouMapSelHeaderMenuView(QWidget* parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    QNCouMapSelHeaderMenuViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNCouMapSelHeaderMenuViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::Button* walkBtn() const { return m_buttons[0]; }
    platform::Button* busBtn() const { return m_buttons[1]; }
    platform::Button* driveBtn() const { return m_buttons[2]; }
    QWidget* longLineView() const { return m_longLineView; }
    QWidget* shortLineView() const { return m_shortLineView; }

    // The marker's frame for a size and an index.
    static QRectF markerFrame(const QSizeF& size, int index);

    void clicked(platform::Button* button);
    void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::Button* m_buttons[3] = {};
    QWidget* m_longLineView = nullptr;
    QWidget* m_shortLineView = nullptr;
    int m_index = 0;
    bool m_laidOut = false;
    platform::WeakDelegate<QNCouMapSelHeaderMenuViewDelegate> m_delegate;
};
