#pragma once

#include <QWidget>

class QLabel;

namespace platform {
class ImageView;
}

// The view a page shows when its first load failed: a picture and a line that invite a tap.
// The page attaches the tap (see GWAppBaseViewController::errorRefreshView()).
class GWErrorRefreshView : public QWidget {
    Q_OBJECT
public:
    explicit GWErrorRefreshView(QWidget* parent = nullptr);

    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* textLabel() const { return m_textLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::ImageView* m_imageView = nullptr;
    QLabel* m_textLabel = nullptr;
};
