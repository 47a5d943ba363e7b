#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {

class ActivityIndicatorView;

// A progress HUD over a view: a dark rounded box in the view's centre (moved by yOffset)
// with a spinner (Indeterminate), a custom view (CustomView) or nothing (Text), above a line
// of text. It covers its whole view and follows its size; by default it takes the touches of
// the view beneath (userInteractionEnabled), dimBackground darkens the view. Shows and hides
// fade over 0.3 s when animated; a timed hide runs from a timer, never by waiting. With
// removeFromSuperViewOnHide it is deleted once hidden.
class ProgressHUD : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Indeterminate, Text, CustomView };

    // A hidden HUD covering view (a top-level HUD of the screen size without a view).
    explicit ProgressHUD(QWidget* view);
    ~ProgressHUD() override;

    // Makes a HUD, adds it to view and shows it.
    static ProgressHUD* showHUDAddedTo(QWidget* view, bool animated);
    // The topmost HUD of view that is shown and not hiding, or nullptr.
    static ProgressHUD* HUDForView(QWidget* view);
    // Hides that HUD (it is deleted once hidden); false when there is none.
    static bool hideHUDForView(QWidget* view, bool animated);
    // A text-only tip over the key window that lets the touches through and goes after two
    // seconds; nothing for an empty text or without a key window.
    static void showTip(const QString& text);

    void show(bool animated);
    void hide(bool animated);
    // Hides after delaySeconds (a later show or hide cancels it).
    void hide(bool animated, double delaySeconds);

    // Shown and not on its way out.
    bool isShowing() const { return m_showing; }

    QString labelText() const { return m_labelText; }
    void setLabelText(const QString& text);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QWidget* customView() const { return m_customView; }
    // The HUD takes the view.
    void setCustomView(QWidget* view);
    double margin() const { return m_margin; }
    void setMargin(double margin);
    double yOffset() const { return m_yOffset; }
    void setYOffset(double offset);
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }
    bool dimBackground() const { return m_dim; }
    void setDimBackground(bool dim);
    bool isUserInteractionEnabled() const { return m_takesTouches; }
    void setUserInteractionEnabled(bool enabled);

    // The box in the HUD's coordinates.
    QRect boxRect() const;
    QLabel* label() const { return m_label; }
    ActivityIndicatorView* indicator() const { return m_indicator; }

signals:
    void wasHidden();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void relayout();
    void finishHide();

    QString m_labelText;
    Mode m_mode = Mode::Indeterminate;
    QPointer<QWidget> m_customView;
    double m_margin = 20;
    double m_yOffset = 0;
    bool m_removeOnHide = false;
    bool m_dim = false;
    bool m_showing = false;
    bool m_takesTouches = true; // while shown; a HUD on its way out lets every touch through
    int m_generation = 0;
    QLabel* m_label = nullptr;
    ActivityIndicatorView* m_indicator = nullptr;
    QRect m_box;
};

} // namespace platform
