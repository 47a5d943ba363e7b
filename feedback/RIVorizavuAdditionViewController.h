#pragma once

#include "feedback/RIVorizavuBaseViewController.h"

class QLabel;
class YHPlaceHolderTextView;

namespace platform {
class TextField;
}

// The form for a new opinion: a title, the content and a contact. The right button checks
// the trimmed inputs and sends them; the server's acceptance dismisses the form with a thank
// you and empties it, a failure shows the error and keeps what the user wrote.
class RIVorizavuAdditionViewController : public RIVorizavuBaseViewController {
    Q_OBJECT
public:
    static constexpr int MaxTitleLength = 50;
    static constexpr int MaxContentLength = 500;
    static constexpr int MaxContactLength = 500;
    static constexpr int KeyboardAllowance = 252;

    RIVorizavuAdditionViewController(const QString& appKey, const QColor& backGroudColor, const QString& titleText,
                                     const QString& leftButtonText, const QString& rightButtonText,
                                     double titleTextSize, double buttonTextSize, const QColor& textColor,
                                     QObject* parent = nullptr);

    platform::TextField* titleField() const { return m_titleField; }
    YHPlaceHolderTextView* contentView() const { return m_contentView; }
    QLabel* contactLabel() const { return m_contactLabel; }
    platform::TextField* contactField() const { return m_contactField; }

    // Submits the form.
    void rightButtonClicked() override;

    // RIVorizavuManagerDelegate
    void feedbackDidAdded(RIVorizavuManager* manager, int result) override;

signals:
    // The server accepted an opinion sent from this form.
    void feedbackAccepted();

protected:
    void viewDidLoad() override;
    void layoutContent(int w, int h) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first rule the trimmed inputs break, or an empty text.
    static QString validationMessage(const QString& title, const QString& content, const QString& contact);
    void raiseAbove(QWidget* input);
    void endEditing(QWidget* input);

    platform::TextField* m_titleField = nullptr;
    YHPlaceHolderTextView* m_contentView = nullptr;
    QLabel* m_contactLabel = nullptr;
    platform::TextField* m_contactField = nullptr;
};
