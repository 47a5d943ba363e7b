#pragma once

#include "base/GWLoadingViewOption.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {
class ActivityIndicatorView;
}

// The loading overlay: clear itself, with a dark box in its middle holding a running spinner
// and one line of text. It fills the view that holds it and follows its size. It passes
// touches through until an option locks the content; from then on it takes them.
class GWLoadingView : public QWidget {
    Q_OBJECT
public:
    explicit GWLoadingView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    platform::ActivityIndicatorView* activityIndicatorView() const { return m_activityIndicatorView; }
    QLabel* contentLabel() const { return m_contentLabel; }

    void showWithOption(const GWLoadingViewOption& option);
    bool takesTouches() const { return !testAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillHost();

    QWidget* m_contentView = nullptr;
    platform::ActivityIndicatorView* m_activityIndicatorView = nullptr;
    QLabel* m_contentLabel = nullptr;
    QPointer<QWidget> m_host;
};
